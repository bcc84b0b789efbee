/*
 * Checks the table that links each caption number to a stored column. The captions must cover 1 to
 * FIELDCOUNT with as many different columns, and the default names found through the table must
 * match the members they are looked up for.
 */
#include "storage/captionedfields.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Every name captions one member, and a text entry holds what its member stores.
TEST(CaptionedFields, EachNameCaptionsOneMemberAsWideAsItsText) {
    std::set<int> captions, columns;
    for (const CaptionedField& field : captionedFields) {
        captions.insert(field.caption);
        columns.insert(field.column);
        const FieldDeclaration& stored = itemFileDeclaration().fields.at(field.column);
        if (stored.kind == FieldDeclaration::Text) {
            EXPECT_EQ(field.displayWidth, stored.width) << stored.name.toStdString();
        }
    }
    // A set drops repeats, so FIELDCOUNT different values with 1 as the lowest and FIELDCOUNT as
    // the highest leave no gap.
    EXPECT_EQ(captions.size(), std::size_t(FIELDCOUNT));
    EXPECT_EQ(*captions.begin(), 1);
    EXPECT_EQ(*captions.rbegin(), FIELDCOUNT);
    EXPECT_EQ(columns.size(), std::size_t(FIELDCOUNT));
}

TEST(CaptionedFields, TheNamesDefaultsCaptionTheMembersTheyName) {
    const FieldNames names;
    EXPECT_EQ(names.defaultName(captionedField(ItemField::Brand).caption).trimmed(), "Brand");
    EXPECT_EQ(names.defaultName(captionedField(ItemField::Location).caption).trimmed(), "Location");
    EXPECT_EQ(names.defaultName(captionedField(ItemField::Room).caption).trimmed(), "Room");
}
} // namespace
