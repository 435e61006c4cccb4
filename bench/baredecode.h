#pragma once

#include <QByteArray>

#include <vector>

// The least work that showing a picture needs: libjpeg decoding bytes that
// are already in memory into one 8-bit buffer and its colour table, with the
// picture control's settings (two-pass quantisation to 256 colours,
// Floyd-Steinberg dithering, accurate integer IDCT, smooth upsampling).
struct BarePicture
{
    int width = 0;
    int height = 0;
    int colors = 0;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> colormap; // colors x 3, RGB
};

// Throws std::runtime_error when libjpeg refuses the bytes.
BarePicture bareDecode(const QByteArray &bytes);
