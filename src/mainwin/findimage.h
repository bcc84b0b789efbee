#pragma once

#include "browsequeues.h"
#include "platform/errorstate.h"
#include "platform/keyedfile.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// What a search of one stretch of the file gives: the records found in file order, and
// whether all were read.
struct FoundStretch {
    std::vector<BrowseEntry> found;
    Result failure;
};

// The entry of a found record: its title key, or its room key when that is blank.
void addFound(std::vector<BrowseEntry>& found, std::int64_t position, const QString& titleKey,
              const QString& artistKey);

// The live records of the open item file in their compact image, kept between finds of
// ASCII texts while the file is unchanged: the first find reads the file in stretches side
// by side and keeps what it read, any later one searches the kept stretches again.
class FindImage {
public:
    // The live records holding the text, ASCII and ending with no blank, letter case
    // ignored when the text is given upper-cased; padding beyond blankRunLimit blanks
    // cannot take part in a match.
    std::vector<FoundStretch> find(KeyedFile& file, const std::string& text, bool ignoreCase,
                                   qsizetype blankRunLimit);
    void clear();

private:
    struct Record {
        std::int64_t position = 0;
        std::size_t end = 0; // where its separator stands in its block
        std::uint32_t roomKeyAt = 0, roomKeyLength = 0;
        std::uint32_t titleKeyAt = 0, titleKeyLength = 0;
        bool foldsToAscii = false;
    };
    // Records in one buffer, each followed by a separator.
    struct Block {
        std::string bytes;
        std::vector<Record> records;
    };
    using Stretch = std::vector<Block>;
    struct Search {
        const std::string& text;
        bool ignoreCase;
        qsizetype blankRunLimit;
    };
    static Result read(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                       Stretch& stretch);
    static FoundStretch search(const Stretch& stretch, const Search& wanted);
    static void search(const Block& block, const Search& wanted, FoundStretch& found);

    std::vector<Stretch> stretches_;
    KeyedFile::ChangeStamp stamp_;
    bool kept_ = false;
};
