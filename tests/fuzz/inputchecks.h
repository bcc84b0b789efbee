#pragma once

#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// What the fuzzers and their corpus replay check: that any bytes, taken as an item
// file, are refused with a message or read whole, and taken as a photo, are refused
// or decoded within bounds.

// How bytes taken as an item file fared.
struct ItemFileReading {
    long refusal = 0;     // the open's error; 0 when the file opened
    QString message;      // what the user is told of the refusal
    long records = 0;     // read in physical order
    long keyed = 0;       // read through the title key
    long physicalEnd = 0; // the error each walk ended with
    long keyedEnd = 0;

    bool refusedWithAMessage() const { return refusal != 0 && !message.isEmpty(); }
    // Both walks reached the end of the file, the key over no more records than it has.
    bool readWhole() const;
};
ItemFileReading readItemFileBytes(const std::uint8_t* data, std::size_t size);

// The most pixels a photo may be decoded to.
constexpr qint64 mostPixels = 32'000'000;

// The size each photo name's decode gave; empty where it was refused.
struct ImageReading {
    QString name;
    QSize size;
};
std::vector<ImageReading> readImageBytes(const std::uint8_t* data, std::size_t size);
bool withinBounds(const std::vector<ImageReading>& readings);
