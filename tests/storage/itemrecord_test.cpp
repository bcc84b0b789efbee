/*
 * Pins down the image of an ItemRecord, a string of fixed length in which each field has its
 * place, and the keys that buildKeys makes from title and room. Offsets are measured from outside,
 * by changing one field and finding the first character that differs from a blank record's image.
 * Other tests fix how numbers are packed and that an image or a row gives the same record back.
 * All of it works on records in memory.
 */
#include "qtprinting.h"
#include "storage/itemrecord.h"

#include <gtest/gtest.h>

namespace {
// Each field's offset in the 9303-character image, found by marking the field.
struct Offset {
    // Names the place in the image, which can differ from the member marked: ARTIST marks room and
    // SONGS marks description.
    const char* field;
    // Has to change the field's very first character. Amounts are therefore marked with -1, as the
    // sign comes first, while a small positive amount would change only later bytes. Longs start
    // with their lowest byte, so 1 is enough.
    std::function<void(ItemRecord&)> mark;
    int offset;
};

void PrintTo(const Offset& o, std::ostream* os) {
    *os << o.field;
}

class ImageOffsets : public testing::TestWithParam<Offset> {};

TEST_P(ImageOffsets, FieldStartsAtItsOffset) {
    ItemRecord r;
    const QString blank = r.image();
    GetParam().mark(r);
    const QString marked = r.image();
    ASSERT_EQ(marked.size(), 9303);
    int first = 0;
    // With a mark that changes nothing, first runs on to 9303, which matches no expected offset,
    // so the test fails.
    while (first < marked.size() && marked[first] == blank[first])
        ++first;
    EXPECT_EQ(first, GetParam().offset) << GetParam().field;
}

// A field that changes length moves all those after it, so one mistake shows as many failures. For
// example, deleted is at 1125, createdDate takes 1126 to 1129 and createdTime starts at 1130.
INSTANTIATE_TEST_SUITE_P(
    Fields, ImageOffsets,
    testing::Values(
        Offset{"TITLE", [](ItemRecord& r) { r.title = "x"; }, 0},
        Offset{"LENDDATE", [](ItemRecord& r) { r.buyDate = "x"; }, 100},
        Offset{"BUYPRICE", [](ItemRecord& r) { r.buyPrice = Amount::fromHundredths(-1); }, 120},
        Offset{"CATEGORY", [](ItemRecord& r) { r.category = "x"; }, 195},
        Offset{"ARTIST", [](ItemRecord& r) { r.room = "x"; }, 275},
        Offset{"LENGTH", [](ItemRecord& r) { r.serial = "x"; }, 485},
        Offset{"VALUE", [](ItemRecord& r) { r.value = Amount::fromHundredths(-1); }, 590},
        Offset{"CONDITION", [](ItemRecord& r) { r.condition = "x"; }, 925},
        Offset{"GRAPHICFILE", [](ItemRecord& r) { r.photoFile = "x"; }, 1005},
        Offset{"DELETED", [](ItemRecord& r) { r.deleted = 1; }, 1125},
        Offset{"CREATEDTIME", [](ItemRecord& r) { r.createdTime = 1; }, 1130},
        Offset{"CHANGEDTIME", [](ItemRecord& r) { r.changedTime = 1; }, 1138},
        Offset{"ARTISTKEY", [](ItemRecord& r) { r.roomKey = "x"; }, 1142},
        Offset{"TITLEKEY", [](ItemRecord& r) { r.titleKey = "x"; }, 1222},
        Offset{"LISTBYSTARS", [](ItemRecord& r) { r.listByStars = 1; }, 1272},
        Offset{"CONTENTS", [](ItemRecord& r) { r.history = "x"; }, 1273},
        Offset{"RATING", [](ItemRecord& r) { r.store = "x"; }, 4273},
        Offset{"SONGS", [](ItemRecord& r) { r.description = "x"; }, 4303}));

TEST(ItemImage, PacksAmountsAsDecimalsAndLongsLittleEndian) {
    ItemRecord r;
    r.value = Amount::fromHundredths(123450);
    r.createdDate = 0x01020304;
    const QString image = r.image();
    const QString packed = image.mid(590, 5);
    // Two digits share a byte, after a leading half-byte for the sign: 0, then 000123450, gives 00
    // 00 12 34 50.
    const std::vector<int> bytes{0x00, 0x00, 0x12, 0x34, 0x50};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(packed[i].unicode(), bytes[i]) << i;
    r.value = Amount::fromHundredths(-5);
    // A negative amount has F as its sign half-byte; the leading digit 0 after it makes F0.
    EXPECT_EQ(r.image()[590].unicode(), 0xF0);
    EXPECT_EQ(image[1126].unicode(), 0x04);
    EXPECT_EQ(image[1129].unicode(), 0x01);
    EXPECT_EQ(ItemRecord::imageLength(7), 9301);
}

TEST(ItemImage, RoundTripsEveryField) {
    ItemRecord r;
    r.title = "Grandfather clock";
    // The division drops the remainder and leaves -999999999, nine digits, as many as five packed
    // bytes hold beside the sign.
    r.buyPrice = Amount::fromHundredths(-99999999999 / 100);
    r.value = Amount::fromHundredths(99999999);
    r.deleted = 1;
    r.changedDate = 80000;
    r.changedTime = 8640000;
    r.description = QStringLiteral("two\r\nlines");
    ItemRecord copy;
    copy.setImage(r.image());
    EXPECT_EQ(copy.image(), r.image());
    // Equal images would not show a value cut short in packing, since both sides would lose the
    // same, so some values are compared directly.
    EXPECT_EQ(copy.value, r.value);
    EXPECT_EQ(copy.buyPrice, r.buyPrice);
    EXPECT_EQ(copy.changedTime, 8640000);
    ItemRecord fromRow;
    fromRow.fromRow(r.toRow());
    EXPECT_EQ(fromRow, r);
}

struct KeyCase {
    const char* title;
    const char* room;
    QString titleKey;
    QString artistKey;
};

void PrintTo(const KeyCase& k, std::ostream* os) {
    *os << k.title << " / " << k.room;
}

class DerivedKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DerivedKeys, FollowTitleAndRoom) {
    ItemRecord r;
    r.title = GetParam().title;
    r.room = GetParam().room;
    buildKeys(r);
    // The record's trimmed must keep leading spaces, as the last case expects them in both keys.
    EXPECT_EQ(r.titleKey.trimmed(), GetParam().titleKey);
    EXPECT_EQ(r.roomKey.trimmed(), GetParam().artistKey);
}

// The 48-digit title and " (" fill the 50 characters of the title key, so the room is cut off. The
// room key is longer and holds all 54. With no room the title key still gets its brackets, but the
// room key stays empty.
INSTANTIATE_TEST_SUITE_P(
    Items, DerivedKeys,
    testing::Values(KeyCase{"Lamp", "", "Lamp ()", ""},
                    KeyCase{"Lamp", "Attic", "Lamp (Attic)", "Attic (Lamp)"},
                    KeyCase{"123456789012345678901234567890123456789012345678", "Den",
                            "123456789012345678901234567890123456789012345678 (",
                            "Den (123456789012345678901234567890123456789012345678)"},
                    KeyCase{"  Lead", "  Hall  ", "  Lead (  Hall)", "  Hall (  Lead)"}));
} // namespace
