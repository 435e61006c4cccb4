#!/usr/bin/env bash
# Checks a picture folder the way the game reads it.
#
#   tools/check-vocabulary.sh [DIR]              check DIR (default data/immagini) and,
#                                                when DIR/../lingue.txt exists, the
#                                                language list and its .lng files
#   tools/check-vocabulary.sh --fix-line-ends FILE
#                                                rewrite a lingue.txt with CR LF line ends
#
# A REFUSED line is a file the game will not show (it says so with a message
# when the word is dealt); a WARNING line is a word that plays badly. Exit
# status: 0 when nothing is refused (warnings alone keep 0), 1 when something
# is, 2 on a usage error or a missing tool.
#
# What the game does, and so what this checks:
# - every entry of the folder whose name ends in ".jpg" in any letter case is
#   a word: the name less its last four characters. Characters count as a
#   reader sees them (a letter with a combining accent is one). The first two
#   are the beginning the child drags, the rest is shown on the row.
# - it shows baseline, progressive, greyscale and arithmetic-coded JPEG; it
#   refuses files that are not JPEG, damaged or cut-short ones (any libjpeg
#   warning), CMYK and YCCK, lossless and 12-bit JPEG, more than 100 million
#   pixels, more than 512 MB, and files it cannot open. An empty file shows a
#   blank frame.
# - warnings: a beginning that is not a consonant and a vowel sounded there
#   (CH, SC, a vowel first, CI-OTOLA); an i or u between the beginning's
#   consonant and another vowel, which may glide into it (PIE-DE, CUO-RE;
#   PI-A-NO is fine, only a reader can tell); a row of fewer than two
#   letters; two words with the same row (the game takes on a row only the
#   beginning of the word dealt there); a row that spells another word of
#   the folder (PA|PERA beside PERA); the same word twice; capital letters;
#   a picture more than 4 times the frame's area (the frame is 321 x 318
#   pixels on the board as designed, so more than 408,312 pixels, e.g.
#   640 x 640): it is stretched down by dropping pixels and looks ragged.
# - lingue.txt: the game splits it only at CR LF or a lone CR, so lines that
#   end in LF alone (as nano and most Linux editors write them) make one
#   single entry that finds no language file; a byte 26 ends the file. The
#   file of a language is the name with only A-Z made small, plus ".lng",
#   beside lingue.txt.
#
# Needs: bash, perl with Encode and Unicode::Normalize (Debian: perl),
# djpeg (Debian: libjpeg-turbo-progs).
set -euo pipefail

missing=()
command -v perl >/dev/null && perl -MEncode -MUnicode::Normalize -e 1 2>/dev/null \
    || missing+=("perl with Encode and Unicode::Normalize (Debian package perl)")
command -v djpeg >/dev/null || missing+=("djpeg (Debian package libjpeg-turbo-progs)")
if ((${#missing[@]})); then
    for tool in "${missing[@]}"; do
        echo "${0##*/}: needs $tool, which is not installed" >&2
    done
    exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export QUIRAVO_DEFAULT_IMAGES="$(dirname "$here")/data/immagini"
exec perl -x "${BASH_SOURCE[0]}" "$@"

#!perl
use strict;
use warnings;
use Encode ();
use Unicode::Normalize qw(NFC NFD);

binmode STDOUT;
binmode STDERR;

my $FRAME_AREA = 321 * 318;
my $MUCH_LARGER = 4;                       # times the frame's area
my $MAX_PIXELS = 100_000_000;
my $MAX_BYTES = 512 * 1024 * 1024;

sub usage {
    print STDERR "usage: check-vocabulary.sh [DIR] | --fix-line-ends FILE\n";
    exit 2;
}

# Names and list lines are UTF-8 when they are valid UTF-8, else Windows-1252
# with its five holes kept as C1 controls, as the game reads them.
my @HIGH = (0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0x8D, 0x17D, 0x8F,
            0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178);

# Valid UTF-8 as the game takes it: shortest forms, no surrogates, nothing
# past U+10FFFF; non-characters are fine.
my $UTF8 = qr/\A(?:[\x00-\x7F]|[\xC2-\xDF][\x80-\xBF]|\xE0[\xA0-\xBF][\x80-\xBF]
    |[\xE1-\xEC\xEE\xEF][\x80-\xBF]{2}|\xED[\x80-\x9F][\x80-\xBF]
    |\xF0[\x90-\xBF][\x80-\xBF]{2}|[\xF1-\xF3][\x80-\xBF]{3}|\xF4[\x80-\x8F][\x80-\xBF]{2})*\z/x;

sub decode_text {
    my ($bytes) = @_;
    if ($bytes =~ $UTF8) {
        my $s = Encode::decode('utf8', $bytes);
        $s =~ s/^\x{FEFF}//;
        return $s;
    }
    return join '', map { my $b = ord; chr($b >= 0x80 && $b < 0xA0 ? $HIGH[$b - 0x80] : $b) }
        split //, $bytes;
}

sub ascii_lower { my ($s) = @_; $s =~ tr/A-Z/a-z/; return $s }
sub utf8_out { return Encode::encode('UTF-8', $_[0]) }

# A letter as the vowel test sees it: accents off, small.
sub bare { my $g = NFD($_[0]); $g =~ s/\p{M}//g; return lc $g }
sub is_vowel { return bare($_[0]) =~ /^[aeiou]\z/ }
sub is_consonant { return bare($_[0]) =~ /^[bcdfghj-np-tv-z]\z/ }

my ($refused, $warned) = (0, 0);
sub refuse { print "REFUSED  $_[0]: $_[1]\n"; $refused++ }
sub warn_about { print "WARNING  $_[0]: $_[1]\n"; $warned++ }

# ---- pictures ---------------------------------------------------------------

# The frame header: (SOF marker, precision, height, width, components, Adobe
# transform or -1), or nothing when there is no SOF before the data.
sub jpeg_header {
    my ($fh) = @_;
    my $buf;
    return ('notjpeg') unless read($fh, $buf, 2) == 2 && $buf eq "\xFF\xD8";
    my $transform = -1;
    while (1) {
        my $c;
        do { return () unless read($fh, $c, 1) } until $c eq "\xFF";
        do { return () unless read($fh, $c, 1) } while $c eq "\xFF";
        my $m = ord $c;
        next if $m == 0x01 || ($m >= 0xD0 && $m <= 0xD7);
        return () if $m == 0xD9 || $m == 0xDA;
        return () unless read($fh, $buf, 2) == 2;
        my $len = unpack 'n', $buf;
        return () if $len < 2;
        if ($m >= 0xC0 && $m <= 0xCF && $m != 0xC4 && $m != 0xC8 && $m != 0xCC) {
            return () unless read($fh, $buf, 6) == 6;
            my ($p, $h, $w, $n) = unpack 'CnnC', $buf;
            return ($m, $p, $h, $w, $n, $transform);
        }
        if ($m == 0xEE && $len >= 14) {
            return () unless read($fh, $buf, 12) == 12;
            $transform = ord substr($buf, 11, 1) if substr($buf, 0, 5) eq 'Adobe';
            seek($fh, $len - 14, 1) or return ();
            next;
        }
        seek($fh, $len - 2, 1) or return ();
    }
}

sub what_it_is {
    my ($start) = @_;
    return 'a PNG picture' if $start =~ /^\x89PNG/;
    return 'a GIF picture' if $start =~ /^GIF8/;
    return 'a BMP picture' if $start =~ /^BM/;
    return 'a WebP picture' if $start =~ /^RIFF....WEBP/s;
    return 'a TIFF picture' if $start =~ /^(II\*\0|MM\0\*)/;
    return 'an HEIC picture' if $start =~ /^....ftyphei/s;
    return 'a PDF document' if $start =~ /^%PDF/;
    return '';
}

# djpeg decodes the whole file; any warning means damaged data. A scaled
# decode reads every byte of the data all the same, and is quicker.
sub djpeg {
    my ($path) = @_;
    my $pid = open(my $fh, '-|');
    die "cannot start djpeg: $!\n" unless defined $pid;
    if (!$pid) {
        open(STDERR, '>&', \*STDOUT);
        exec('djpeg', '-scale', '1/8', '-outfile', '/dev/null', $path) or exit 127;
    }
    local $/;
    my $out = <$fh> // '';
    close $fh;
    my @lines = grep { /\S/ } split /\n/, $out;
    return ($? >> 8, $lines[-1] // '');
}

# Returns true when the game shows the picture.
sub check_picture {
    my ($name, $path) = @_;
    if (!-e $path) {
        refuse($name, 'cannot be opened: ' . (-l $path ? 'a link to a file that does not exist' : 'it is gone'));
        return 0;
    }
    if (!-f _) {
        refuse($name, 'cannot be opened: it is not a file (a folder?)');
        return 0;
    }
    my $size = -s _;
    if ($size > $MAX_BYTES) {
        refuse($name, sprintf('the file is too large: %d MB (at most 512 MB)', ($size + 1048575) / 1048576));
        return 0;
    }
    open(my $fh, '<:raw', $path) or do { refuse($name, "cannot be opened: $!"); return 0 };
    if ($size == 0) {
        warn_about($name, 'the file is empty: the game shows a blank frame for it');
        return 1;
    }
    my $start = '';
    read($fh, $start, 16);
    seek($fh, 0, 0);
    my ($sof, $precision, $h, $w, $components, $transform) = jpeg_header($fh);
    close $fh;
    if (defined $sof && $sof eq 'notjpeg') {
        my $is = what_it_is($start);
        refuse($name, 'not a JPEG file' . ($is ? ": it is $is with a .jpg name; save it as JPEG"
                      : sprintf(' (it starts with the bytes 0x%02X 0x%02X)', map { ord } split //, substr($start . "\0\0", 0, 2))));
        return 0;
    }
    if (defined $sof) {
        if ($sof == 0xC3 || $sof == 0xC7 || $sof == 0xCB || $sof == 0xCF) {
            refuse($name, 'lossless JPEG, which the game does not show; save it as ordinary JPEG');
            return 0;
        }
        if ($precision != 8) {
            refuse($name, "$precision-bit JPEG, which the game does not show; save it as ordinary 8-bit JPEG");
            return 0;
        }
        if ($w * $h > $MAX_PIXELS) {
            refuse($name, "the picture is too large: $w x $h pixels (at most 100 million pixels)");
            return 0;
        }
        if ($components == 4) {
            refuse($name, 'CMYK colours' . ($transform == 2 ? ' (stored as YCCK)' : '')
                          . ', as print programs save them, which the game does not show; save it as RGB');
            return 0;
        }
        if ($components != 1 && $components != 3) {
            refuse($name, "a JPEG with $components colour components; only greyscale and RGB are shown");
            return 0;
        }
    }
    my ($status, $message) = djpeg($path);
    if ($status == 127) {
        die "cannot run djpeg\n";
    }
    if ($status == 2) {
        refuse($name, "damaged or cut short (libjpeg says: \"$message\")");
        return 0;
    }
    if ($status != 0) {
        refuse($name, "cannot be read as JPEG (libjpeg says: \"$message\")");
        return 0;
    }
    if (defined $sof && $w * $h > $MUCH_LARGER * $FRAME_AREA) {
        warn_about($name, "the picture is $w x $h pixels, much larger than the frame (321 x 318): "
                          . 'it is shrunk by dropping pixels and looks ragged; about 300 x 300 is best');
    }
    return 1;
}

# ---- names ------------------------------------------------------------------

sub check_name {
    my ($name, $text, $words, $tails) = @_;
    my @g = $text =~ /\X/g;
    my $n = @g - 4;
    $n = 0 if $n < 0;
    my $word = join '', @g[0 .. $n - 1];
    my $tile = join '', @g[0 .. ($n < 2 ? $n : 2) - 1];
    my $tail = $n > 2 ? join('', @g[2 .. $n - 1]) : '';
    my $shown = utf8_out($word);

    if ($n < 2) {
        warn_about($name, "the word \"$shown\" has fewer than two letters: it can never be completed");
    } elsif ($n < 4) {
        warn_about($name, "the row shows " . ($n == 2 ? 'nothing' : 'only one letter')
                          . " (\"$shown\" less its beginning): a word needs at least four letters");
    }
    if ($n >= 2) {
        my $t = utf8_out($tile);
        if (!is_consonant($g[0]) || !is_vowel($g[1])) {
            my $why = is_vowel($g[0]) ? 'starts with a vowel'
                    : is_consonant($g[0]) && is_consonant($g[1]) ? 'is two consonants'
                    : 'is not a consonant followed by a vowel';
            warn_about($name, "the beginning \"$t\" $why; a beginning teaches best as a consonant and a vowel (CA-SA, GA-TTO)");
        } elsif ($n >= 3 && bare($tile) =~ /^(ci|gi|qu)\z/ && is_vowel($g[2])) {
            my $v = utf8_out($g[1]);
            warn_about($name, "the \"$v\" of the beginning \"$t\" is not sounded on its own before \""
                              . utf8_out($g[2]) . "\" (\"$t|" . utf8_out($tail) . '" reads badly)');
        } elsif ($n >= 3 && bare($g[1]) =~ /^[iu]\z/ && is_vowel($g[2])) {
            # Only a reader can tell PIE-DE (one syllable) from PI-A-NO (two).
            my ($v, $next) = (utf8_out($g[1]), utf8_out($g[2]));
            warn_about($name, "the \"$v\" of the beginning \"$t\" may glide into the \"$next\" after it (PIE-DE, CUO-RE): "
                              . 'the child then says a longer syllable than the tile; '
                              . "keep the word only if the \"$v\" is sounded apart, as in PI-A-NO");
        }
    }
    if ($word =~ /[\p{Lu}\p{Lt}]/) {
        warn_about($name, "capital letters in \"$shown\": an accented capital stays a capital when the "
                          . 'board shows small letters; name it ' . utf8_out(lc $word) . '.jpg');
    }
    push @{ $words->{ NFC(ascii_lower($word)) } }, $name;
    push @{ $tails->{ NFC(ascii_lower($tail)) }{ NFC(ascii_lower($word)) } }, $name if $n > 2;
}

# A row that spells a word of the folder is read as that word, and its
# picture is on the board too.
sub check_rows_against_words {
    my ($words, $tails) = @_;
    for my $row (sort keys %$tails) {
        next unless $words->{$row};
        my $other = $words->{$row}[0];
        for my $word (sort keys %{ $tails->{$row} }) {
            warn_about($tails->{$row}{$word}[0], 'the row "' . utf8_out($row) . "\" reads as another word of the folder ($other): "
                                                 . 'the child reads that word and looks for its picture');
        }
    }
}

sub check_folder {
    my ($dir) = @_;
    opendir(my $dh, $dir) or do { print STDERR "cannot read the folder $dir: $!\n"; exit 2 };
    my @names = sort grep { length >= 4 && lc(substr($_, -4)) eq '.jpg' } readdir $dh;
    closedir $dh;
    my (%words, %tails);
    my $shown = 0;
    for my $name (@names) {
        check_name($name, decode_text($name), \%words, \%tails);
        $shown += check_picture($name, "$dir/$name");
    }
    for my $key (sort keys %words) {
        my @same = @{ $words{$key} };
        next if @same < 2;
        warn_about(join(', ', @same), 'the same word twice: the board cannot tell them apart');
    }
    check_rows_against_words(\%words, \%tails);
    for my $key (sort keys %tails) {
        my @words = sort keys %{ $tails{$key} };
        next if @words < 2;
        my @names = map { $tails{$key}{$_}[0] } @words;
        warn_about(join(', ', @names), 'the same row "' . utf8_out($key) . '": when both are dealt, '
                                       . 'the game takes on each row only the beginning of its own word');
    }
    refuse($dir, 'no names ending in .jpg: the game has no word to deal') if !@names;
    printf "%d words in %s: %d shown, %d refused\n", scalar(@names), $dir, $shown, scalar(@names) - $shown;
}

# ---- lingue.txt -------------------------------------------------------------

sub check_languages {
    my ($list) = @_;
    open(my $fh, '<:raw', $list) or do { warn_about($list, "cannot be opened: $!"); return };
    local $/;
    my $bytes = <$fh> // '';
    close $fh;
    $bytes =~ s/\x1A.*//s;
    (my $dir = $list) =~ s{[^/]*\z}{};
    $dir = './' if $dir eq '';
    my $text = decode_text($bytes);
    my $lone = () = $text =~ /(?<!\r)\n/g;
    if ($lone) {
        warn_about($list, "$lone line" . ($lone > 1 ? 's end' : ' ends') . ' in LF alone: the game splits lines only at CR LF '
                          . 'or CR, so it reads them as one name and finds no language file; '
                          . "fix it with: tools/check-vocabulary.sh --fix-line-ends $list");
    }
    # The game's own split: at CR LF or a lone CR; a last line needs no end.
    my @entries = split /\r\n?/, $text, -1;
    pop @entries if @entries > 1 && $entries[-1] eq '';
    @entries = ('') if !@entries;
    for my $entry (@entries) {
        next if $entry =~ /\n/;    # already reported as LF line ends
        my $file = ascii_lower($entry) . '.lng';
        next if -f $dir . utf8_out($file);
        if ($entry eq '') {
            warn_about($list, 'an empty line: the game lists a language with no name, which finds no file');
            next;
        }
        warn_about($list, '"' . utf8_out($entry) . '" has no language file ' . utf8_out($file) . " beside it");
    }
}

sub fix_line_ends {
    my ($file) = @_;
    open(my $fh, '<:raw', $file) or do { print STDERR "cannot read $file: $!\n"; exit 2 };
    local $/;
    my $bytes = <$fh> // '';
    close $fh;
    # Bytes after a byte 26 are not read by the game and stay as they are.
    my ($text, $rest) = $bytes =~ /\A([^\x1A]*)(.*)\z/s;
    $text =~ s/\r\n|\r|\n/\r\n/g;
    $text .= "\r\n" if length $text && $text !~ /\r\n\z/;
    if ($text . $rest eq $bytes) {
        print "$file already ends its lines with CR LF\n";
        return;
    }
    my $tmp = "$file.tmp$$";
    open(my $out, '>:raw', $tmp) or do { print STDERR "cannot write $tmp: $!\n"; exit 2 };
    print $out $text, $rest;
    close $out or do { unlink $tmp; print STDERR "cannot write $tmp: $!\n"; exit 2 };
    chmod((stat $file)[2] & 07777, $tmp);
    rename($tmp, $file) or do { unlink $tmp; print STDERR "cannot replace $file: $!\n"; exit 2 };
    print "$file now ends its lines with CR LF\n";
}

if (@ARGV && $ARGV[0] eq '--fix-line-ends') {
    usage() unless @ARGV == 2;
    fix_line_ends($ARGV[1]);
    exit 0;
}
usage() if @ARGV > 1 || (@ARGV && $ARGV[0] =~ /^-/);
my $dir = @ARGV ? $ARGV[0] : $ENV{QUIRAVO_DEFAULT_IMAGES};
$dir =~ s{(?<=.)/+\z}{};
if (!-d $dir) {
    print STDERR "no such folder: $dir\n";
    exit 2;
}
check_folder($dir);
(my $parent = $dir) =~ s{/?[^/]*\z}{};
$parent = $dir =~ m{^/} ? '/' : '.' if $parent eq '';
$parent = "$dir/.." if $dir =~ m{(^|/)\.\.?\z};
my $list = "$parent/lingue.txt";
check_languages($list) if -e $list;
print $refused ? "check FAILED: $refused refused, $warned warnings\n" : "check passed: $warned warnings\n";
exit($refused ? 1 : 0);
