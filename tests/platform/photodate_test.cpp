/*
 * Checks that a photo is dated by the Exif block of its JPEG where that holds a usable date, and
 * otherwise by the file's modification time. Each row of the table says what goes into the block
 * and in which byte order; the test writes that file, gives it a fixed time and compares. The last
 * test passes damaged bytes straight to exifDateOf.
 */
#include "exifjpeg.h"
#include "fixture.h"

#include "platform/photodate.h"

#include <QFile>

namespace {
struct Taken {
    const char* id;
    QByteArray original;
    QByteArray dateTime;
    bool bigEndian;
    QDateTime expected;
    bool withBlock = true; // invalid: the file's time
};

void PrintTo(const Taken& t, std::ostream* os) {
    *os << t.id;
}

class PhotoDate : public TrovellaTestWithParam<Taken> {};

const QDateTime fileTime(QDate(2021, 7, 9), QTime(8, 15));

TEST_P(PhotoDate, IsTheCamerasElseTheFilesTime) {
    const Taken& t = GetParam();
    {
        QFile file("photo.jpg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(t.withBlock ? jpegWithExif(t.original, t.dateTime, t.bigEndian) : plainJpeg());
        // The bytes must be out before the time is set, as a later write would move it to the
        // present.
        file.flush();
        ASSERT_TRUE(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(photoTakenAt("photo.jpg"), t.expected.isValid() ? t.expected : fileTime);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PhotoDate,
    testing::Values(Taken{"OriginalLittleEndian", "2026:05:01 14:03:27", "2026:06:01 10:00:00",
                          false, QDateTime(QDate(2026, 5, 1), QTime(14, 3, 27))},
                    Taken{"OriginalBigEndian",
                          "2026:05:01 14:03:27",
                          {},
                          true,
                          QDateTime(QDate(2026, 5, 1), QTime(14, 3, 27))},
                    Taken{"DateTimeAlone",
                          {},
                          "2025:12:24 18:30:00",
                          true,
                          QDateTime(QDate(2025, 12, 24), QTime(18, 30))},
                    Taken{"NoTimes", {}, {}, false, {}},
                    Taken{"NoExifBlock", {}, {}, false, {}, false},
                    Taken{"NoDateInTheText", "unknown", {}, false, {}},
                    Taken{"ZeroesAsSomeCamerasWrite", "0000:00:00 00:00:00", {}, false, {}}));

TEST(PhotoDateOf, APlainJpegOrADamagedBlockHasNoCameraDate) {
    QByteArray jpeg = jpegWithExif("2026:05:01 14:03:27");
    EXPECT_TRUE(exifDateOf(jpeg).isValid());
    // The first IFD's offset pointing past the block.
    QByteArray damaged = jpeg;
    // Index 16 lies behind the start marker (2 bytes), the segment's marker and length (4), the
    // Exif identifier (6) and the first half of the TIFF header (4).
    damaged[2 + 4 + 6 + 4] = char(0xf0);
    EXPECT_FALSE(exifDateOf(damaged).isValid());
    // Cut short inside the block.
    EXPECT_FALSE(exifDateOf(jpeg.left(30)).isValid());
    // A segment length of 1 is less than the two bytes the length field itself takes.
    EXPECT_FALSE(exifDateOf(QByteArray("\xff\xd8\xff\xe1\x00\x01", 6)).isValid());
    EXPECT_FALSE(exifDateOf({}).isValid());
    EXPECT_FALSE(photoTakenAt("missing.jpg").isValid());
}
} // namespace
