/*
 * Fills item records with random contents. All draws come from one seeded engine, so the same seed
 * and the same sequence of calls repeat the same records with the same standard library. Adding,
 * removing or reordering a draw changes everything drawn after it. The key fields are random as
 * well and do not follow from the title or room, so code that needs matching keys must build them
 * itself.
 */
#pragma once

#include "storage/itemrecord.h"

#include <QStringList>
#include <random>

// Texts that test the format: quotes, commas, line breaks of every kind, Ctrl-Z,
// blanks at both ends, characters beyond Latin-1 and beyond the basic plane.
class RecordGenerator {
public:
    explicit RecordGenerator(unsigned seed) : random_(seed) {}

    ItemRecord record() {
        ItemRecord r;
        text(r.title);
        text(r.buyDate);
        r.buyPrice = amount();
        text(r.givenTo);
        text(r.dateGiven);
        text(r.category);
        text(r.room);
        text(r.location);
        text(r.brand);
        text(r.serial);
        text(r.model);
        r.value = amount();
        text(r.insured);
        text(r.warranty);
        text(r.heir);
        text(r.custom1);
        text(r.quantity);
        text(r.custom2);
        text(r.condition);
        text(r.photoFile);
        // The whole range of a byte is drawn, not just 0 and 1.
        r.deleted = std::uint8_t(pick(0, 255));
        // Dates and times may be any 32-bit value, negative ones included, and need not name a
        // real day or hour.
        r.createdDate = whole();
        r.createdTime = whole();
        r.changedDate = whole();
        r.changedTime = whole();
        text(r.roomKey);
        text(r.titleKey);
        r.listByStars = std::uint8_t(pick(0, 255));
        text(r.history);
        text(r.store);
        text(r.description);
        return r;
    }

private:
    // Both bounds are included, so an index into a list needs its size minus 1 as the high bound.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // W is deduced from the field, so each text is fitted to the width of the field it goes into.
    template <int W> void text(FixedText<W>& field) {
        static const QStringList pieces = {"a",
                                           "Z",
                                           "7",
                                           " ",
                                           ",",
                                           "\"",
                                           "\"\"",
                                           "\r\n",
                                           "\n",
                                           "\r",
                                           "\x1a",
                                           "'",
                                           ";",
                                           "\t",
                                           QString::fromUtf8("\u00e9"),
                                           QString::fromUtf8("\u20ac"),
                                           QString::fromUtf8("\U0001F600"),
                                           QString::fromUtf8("\ufeff")};
        // One text in six is empty and one in six aims at the full width W; the others aim at 1 to
        // 40 units, or up to W in a narrower field.
        const int kind = pick(0, 5);
        const int length = kind == 0 ? 0 : kind == 1 ? W : pick(1, std::min(W, 40));
        QString s;
        while (s.size() < length) {
            const QString& piece = pieces[pick(0, int(pieces.size()) - 1)];
            // Lengths count UTF-16 units, so a line break pair or a character beyond the basic
            // plane takes two. Such a piece is never split: with a length of 5 and 4 units filled,
            // the text ends at 4.
            if (s.size() + piece.size() > length)
                break;
            s += piece;
        }
        field = s;
    }

    Amount amount() {
        // About a quarter of the amounts come from this list, in hundredths: 123450 is 1234.50 and
        // 5 is 0.05. The others are spread over the whole range of nine digits. The pick below
        // must keep to the eight entries.
        static const std::int64_t edges[] = {0, 1, -1, 999999999, -999999999, 5, -2000, 123450};
        if (pick(0, 3) == 0)
            return Amount::fromHundredths(edges[pick(0, 7)]);
        return Amount::fromHundredths(
            std::uniform_int_distribution<std::int64_t>(-999999999, 999999999)(random_));
    }

    std::int32_t whole() {
        return std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(random_);
    }

    std::mt19937 random_;
};
