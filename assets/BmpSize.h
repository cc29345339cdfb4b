#pragma once
#include <string>

namespace assets {

// Reads the pixel size of a BMP file from its header, so the file can be
// handed to the bitmap loader at its natural size. Only the low 16 bits of
// the header's width and height are taken. On failure the outputs are left
// as they were and false is returned; a file that cannot be opened also
// shows "Cannot open file!".
bool ReadBmpSize(const std::string& fileName, int& width, int& height);

} // namespace assets
