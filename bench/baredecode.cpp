/*
 * Runs libjpeg's decompression from header to last scanline, then returns palette indices with
 * their colour table. A fatal libjpeg error reaches fail(), which jumps back to the setjmp in
 * bareDecode(), and that throws to the caller.
 */
#include "baredecode.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace {

struct ErrorManager
{
    // Must stay the first member: fail() gets a pointer to it and casts that to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, hence the jump.
void fail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

} // namespace

BarePicture bareDecode(const QByteArray &bytes)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = fail;
    BarePicture picture;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw std::runtime_error("libjpeg refused the picture");
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set after jpeg_read_header(), which fills in defaults, and before jpeg_start_decompress(),
    // which acts on them.
    cinfo.quantize_colors = TRUE;
    cinfo.desired_number_of_colors = 256;
    cinfo.two_pass_quantize = TRUE;
    cinfo.dither_mode = JDITHER_FS;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);

    picture.width = int(cinfo.output_width);
    picture.height = int(cinfo.output_height);
    picture.pixels.resize(size_t(picture.width) * picture.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &picture.pixels[size_t(cinfo.output_scanline) * picture.width];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    picture.colors = cinfo.actual_number_of_colors;
    picture.colormap.resize(size_t(picture.colors) * 3);
    // libjpeg keeps one array per component, interleaved here: colour 2 fills bytes 6 to 8. Grey
    // has a single component, repeated for R, G and B.
    for (int i = 0; i < picture.colors; ++i)
        for (int c = 0; c < 3; ++c)
            picture.colormap[size_t(i) * 3 + c] = cinfo.colormap[cinfo.out_color_components == 3 ? c : 0][i];
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return picture;
}
