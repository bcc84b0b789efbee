#pragma once

#include "storage/itemfile.h"

#include <gtest/gtest.h>

// A file the program must not take for an item file: refused for writing and for reading.
inline void expectNotAnItemFile(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    file.open();
    EXPECT_EQ(errorCode(), ErrorCode::InvalidRecordDeclaration);
    EXPECT_FALSE(file.isOpen());
    file.open(OpenMode::ReadOnly | OpenMode::DenyNone);
    EXPECT_EQ(errorCode(), ErrorCode::InvalidRecordDeclaration);
    // Checked as the window's start-up checks it, against a layout worked out ahead.
    ItemFile ahead(r);
    ahead.file().prepareLayoutCheck();
    ahead.setName(name);
    ahead.open();
    EXPECT_EQ(errorCode(), ErrorCode::InvalidRecordDeclaration);
    EXPECT_FALSE(ahead.isOpen());
}
