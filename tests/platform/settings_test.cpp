/*
 * Checks Settings::put and Settings::get on a real ini file, which each test first writes by hand
 * where Settings::path says it lies. The first test puts a value the file already holds and
 * compares bytes. The second puts new values and reads them back with a default that would give
 * away a missing key.
 */
#include "filebytes.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QByteArray handWritten =
    "; kept as written\n[CurrentFile]\nZephiraFile = /home/a/Items.trv\n";

void writeHandWritten(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(handWritten);
}

TEST(Settings, AValueTheFileHoldsAlreadyLeavesItAsWritten) {
    const QString path = Settings::path(QStringLiteral("Test.ini"));
    writeHandWritten(path);
    EXPECT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                              QStringLiteral("ZephiraFile"), QStringLiteral("/home/a/Items.trv")));
    EXPECT_EQ(bytesOf(path), handWritten);
}

TEST(Settings, ANewValueIsWrittenAndReadBack) {
    const QString path = Settings::path(QStringLiteral("Test.ini"));
    writeHandWritten(path);
    // The empty text comes second, so it has to replace a value already stored.
    for (const QString& value : {QStringLiteral("/home/a/Other.trv"), QStringLiteral("")}) {
        EXPECT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                                  QStringLiteral("ZephiraFile"), value));
        EXPECT_EQ(Settings::get(QStringLiteral("Test.ini"), QStringLiteral("CurrentFile"),
                                QStringLiteral("ZephiraFile"), QStringLiteral("(none)")),
                  value);
    }
    // Neither this section nor its key is in the file yet. Were an empty value taken for no change
    // and not written, get would give (none).
    EXPECT_TRUE(Settings::put(QStringLiteral("Test.ini"), QStringLiteral("Other"),
                              QStringLiteral("Key"), QStringLiteral("")));
    EXPECT_EQ(Settings::get(QStringLiteral("Test.ini"), QStringLiteral("Other"),
                            QStringLiteral("Key"), QStringLiteral("(none)")),
              QString());
}
} // namespace
