#pragma once

// Pictures from BMP, JPEG and PNG files with the resolution stored in them. The resolution is read from
// the file bytes: Qt's readers put their own defaults in place of a missing or zero resolution, which
// would hide the difference between "none" and "96 dpi". Every picture is decoded with an allocation
// limit, so a header that claims a huge size cannot exhaust memory.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "cad/core/Errors.h"

#include <cstdint>
#include <stdexcept>

// A picture that could not be loaded: missing or unreadable file, damaged or too large picture, or a
// file extension that the loader does not know. Carries the German message.
class EPictureError : public EZelError {
public:
    using EZelError::EZelError;
};

// The resolution given when a picture has none, or one outside `kMinPictureDPI` .. `kMaxPictureDPI`.
inline constexpr int kDefaultPictureDPI = 96;
inline constexpr int kMinPictureDPI = 50;
inline constexpr int kMaxPictureDPI = 1000;
// The largest decoded picture accepted, in bytes of 32-bit pixels.
inline constexpr qint64 kPictureAllocationLimit = 128LL * 1024 * 1024;

// Loads the picture named AFileName (surrounding double quotes are removed) into ABitmap by its
// extension (".BMP", ".JPG", ".JPEG", ".PNG", any case) and gives its resolution; a resolution outside
// 50 .. 1000 on either axis gives 96 on both. Raises EPictureError when the file is missing, unreadable,
// damaged or too large, and for any other extension, which also sets ADPIX and ADPIY to 96. ABitmap
// changes only when the load succeeds.
void LoadPictureAsBitmap(const QString& AFileName, QImage& ABitmap, int& ADPIX, int& ADPIY);

// The same without the resolutions.
void LoadPictureFile(const QString& AFileName, QImage& ABitmap);

// Decodes picture bytes (from a file, the clipboard or a library) under the allocation limit. AFormat
// names the format ("bmp", "jpeg", "png"); empty lets the content decide. Raises EPictureError.
QImage DecodePictureBytes(const QByteArray& ABytes, const QByteArray& AFormat = {});

// The resolution stored in BMP bytes: the pixels per metre of the bitmap information header at byte
// offsets 38 and 42, each round(value / 39.37007874); 96 and 96 when the data is 46 bytes or shorter.
void GetBitmapDPI(const QByteArray& ABitmap, int& ADPIX, int& ADPIY);

// The resolution stored in the JFIF header of JPEG bytes: density unit 0 gives 96 and 96, unit 2 (dots
// per centimetre) multiplies the densities by 2.54, any other unit takes them as they are; 96 and 96
// without a JFIF header.
void GetJPEGDPI(const QByteArray& AImage, int& ADPIX, int& ADPIY);

// The resolution of a PNG's pHYs chunk when its unit is the metre, round(value / 39.37007874) per axis;
// 96 and 96 otherwise.
void GetPNGDPI(const QByteArray& AImage, int& ADPIX, int& ADPIY);

// The two bytes of a 16-bit value exchanged (the big-endian fields of JPEG).
uint16_t SwapWord(uint16_t AValue);
