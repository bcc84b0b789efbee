// GraphicsMagick's decoders in a module of their own, loaded with the first photo Qt
// cannot read: the many libraries behind them then cost the program's start nothing.
#include <Magick++.h>

#include <cstdlib>
#include <cstring>

// Writes the photo as PNG into a buffer from malloc; false when it cannot be read or
// has more pixels than allowed.
extern "C" __attribute__((visibility("default"))) bool
trovellaMagickToPng(const char* path, long long largestPixelCount, unsigned char** png,
                    std::size_t* size) {
    static const bool initialised = [] {
        Magick::InitializeMagick(nullptr);
        return true;
    }();
    (void)initialised;
    try {
        Magick::Image image;
        image.ping(path);
        if (static_cast<long long>(image.columns()) * static_cast<long long>(image.rows()) >
            largestPixelCount)
            return false;
        image.read(path);
        Magick::Blob blob;
        image.magick("PNG");
        image.write(&blob);
        *png = static_cast<unsigned char*>(std::malloc(blob.length()));
        if (!*png)
            return false;
        std::memcpy(*png, blob.data(), blob.length());
        *size = blob.length();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
