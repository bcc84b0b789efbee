// GraphicsMagick's decoders in a module of their own, loaded with the first photo Qt
// cannot read: the many libraries behind them then cost the program's start nothing.
//
// Only the coders the program needs stay registered, the caller names the coder, and
// the bytes come from memory: neither a file's name nor its contents can choose
// another coder, and no coder may write a file, run a program or fetch a URL.
#include <Magick++.h>
#include <magick/confirm_access.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// PCX and WMF photos; a WMF draws its embedded bitmaps through the DIB coder and
// hands them over in the in-memory registry (MPRI).
const char* const neededCoders[] = {"PCX", "WMF", "DIB", "MPRI"};

bool needed(const char* name) {
    for (const char* coder : neededCoders)
        if (std::strcmp(coder, name) == 0)
            return true;
    return false;
}

// Coders read their own configuration and fonts; nothing may be written, run or fetched.
MagickPassFail confirmAccess(const MagickLib::ConfirmAccessMode mode, const char* path,
                             MagickLib::ExceptionInfo* exception) {
    if (mode == MagickLib::FileReadConfirmAccessMode)
        return MagickPass;
    MagickLib::ThrowException(exception, MagickLib::FileOpenError, "access refused", path);
    return MagickFail;
}

void initialise() {
    Magick::InitializeMagick(nullptr);
    MagickLib::MagickSetConfirmAccessHandler(confirmAccess);
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    if (MagickLib::MagickInfo** coders = MagickLib::GetMagickInfoArray(&exception)) {
        for (MagickLib::MagickInfo** coder = coders; *coder; ++coder)
            if (!needed((*coder)->name))
                MagickLib::UnregisterMagickInfo((*coder)->name);
        std::free(coders);
    }
    MagickLib::DestroyExceptionInfo(&exception);
}
} // namespace

// Decodes the bytes with the named coder into 8-bit RGBA rows in a buffer from malloc;
// false when they cannot be read, are not of that format or have more pixels than allowed.
extern "C" __attribute__((visibility("default"))) bool
trovellaMagickToRgba(const unsigned char* bytes, std::size_t length, const char* format,
                     long long largestPixelCount, unsigned char** rgba, int* width, int* height) {
    static const bool initialised = (initialise(), true);
    (void)initialised;
    *rgba = nullptr;
    if (!needed(format))
        return false;
    try {
        const Magick::Blob blob(bytes, length);
        Magick::Image image;
        image.magick(format);
        image.ping(blob);
        if (image.magick() != format ||
            static_cast<long long>(image.columns()) * static_cast<long long>(image.rows()) >
                largestPixelCount)
            return false;
        image.read(blob, Magick::Geometry(), format);
        if (image.magick() != format)
            return false;
        const std::size_t size = std::size_t(image.columns()) * image.rows() * 4;
        *rgba = static_cast<unsigned char*>(std::malloc(size));
        if (!*rgba)
            return false;
        image.write(0, 0, image.columns(), image.rows(), "RGBA", Magick::CharPixel, *rgba);
        *width = int(image.columns());
        *height = int(image.rows());
        return true;
    } catch (const std::exception&) {
        std::free(*rgba);
        *rgba = nullptr;
        return false;
    }
}
