#include "findimage.h"

#include "platform/stretches.h"
#include "storage/itemrecord.h"

#include <QChar>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <future>
#include <string_view>

namespace {
// Follows each record's bytes: no ASCII text holds it, so no match runs into the next.
constexpr char separator = char(0x80);

constexpr std::size_t none = std::string_view::npos;

// The offset of the first match of an ASCII text in bytes at or after `from`, or none;
// with case ignored the text is upper-case and the letters a to z match as their upper
// case. Sixteen places are tried at once on their first and last byte, and only a place
// where both match is compared whole.
std::size_t findAscii(std::string_view bytes, std::size_t from, std::string_view text,
                      bool ignoreCase) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    const std::size_t m = text.size();
    const auto fold = [&](char c) {
        return ignoreCase && c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
    };
    const auto matchesAt = [&](std::size_t p) {
        for (std::size_t k = 0; k < m; ++k)
            if (fold(bytes[p + k]) != text[k])
                return false;
        return true;
    };
    // A letter's two cases differ in this bit alone; no other byte has either value.
    const auto caseBit = [&](char c) -> unsigned char {
        return ignoreCase && c >= 'A' && c <= 'Z' ? 0x20 : 0;
    };
    const unsigned char firstBit = caseBit(text.front()), lastBit = caseBit(text.back());
    const Bytes first = Bytes{} + static_cast<unsigned char>(text.front() | firstBit);
    const Bytes last = Bytes{} + static_cast<unsigned char>(text.back() | lastBit);
    std::size_t p = from;
    for (; p + m - 1 + sizeof(Bytes) <= bytes.size(); p += sizeof(Bytes)) {
        Bytes a, b;
        std::memcpy(&a, bytes.data() + p, sizeof a);
        std::memcpy(&b, bytes.data() + p + m - 1, sizeof b);
        const auto both = ((a | firstBit) == first) & ((b | lastBit) == last);
        std::uint64_t halves[2];
        std::memcpy(halves, &both, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (std::size_t k = 0; k < sizeof(Bytes); ++k)
            if (both[k] && matchesAt(p + k))
                return p + k;
    }
    for (; p + m <= bytes.size(); ++p)
        if (matchesAt(p))
            return p;
    return none;
}

// The code point of the UTF-8 sequence at s[i], and its length in bytes; a byte that
// starts no sequence stands alone.
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > s.size()) {
        length = 1;
        return b;
    }
    char32_t c = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

// The record image as the find of a text searches it, from its compact image: padding up
// to blankRunLimit blanks in a row, one byte for each character, letters upper-cased when
// case is ignored; a character beyond ASCII is the ASCII letter it upper-cases to, or a
// byte no ASCII text holds.
void searchedImage(std::string_view compact, bool ignoreCase, qsizetype blankRunLimit,
                   std::string& out) {
    out.clear();
    qsizetype blanks = 0; // at the end of out
    for (std::size_t i = 0; i < compact.size();) {
        const auto b = static_cast<unsigned char>(compact[i]);
        if (b == CompactImage::paddingMark && i + 1 < compact.size()) {
            const qsizetype padding = static_cast<unsigned char>(compact[i + 1]) - 0x80;
            const qsizetype added =
                std::min(padding, blankRunLimit - std::min(blanks, blankRunLimit));
            out.append(std::size_t(added), ' ');
            blanks += added;
            i += 2;
            continue;
        }
        std::size_t length = 1;
        char c = char(b);
        if (b >= 0x80) {
            const char32_t u = decodeAt(compact, i, length);
            const char32_t upper = ignoreCase ? QChar::toUpper(u) : u;
            c = upper < 0x80 ? char(upper) : separator;
        } else if (ignoreCase && c >= 'a' && c <= 'z') {
            c = char(c - ('a' - 'A'));
        }
        out.push_back(c);
        blanks = c == ' ' ? blanks + 1 : 0;
        i += length;
    }
}
} // namespace

void addFound(std::vector<BrowseEntry>& found, std::int64_t position, const QString& titleKey,
              const QString& artistKey) {
    BrowseEntry& e = found.emplace_back();
    e.POINTER = position;
    e.SORTKEY = titleKey.isEmpty() ? artistKey : titleKey;
    e.KEYTYPE = titleKey.isEmpty() ? 2 : 1;
}

void FindImage::clear() {
    stretches_ = {};
    kept_ = false;
}

Result FindImage::read(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                       Stretch& stretch) {
    // Blocks filled to about their size and never moved: a record's compact image is at
    // most its texts' widths in UTF-8 with their marks.
    constexpr std::size_t blockSize = 1 << 20;
    constexpr std::size_t longestRecord = 32 * 1024;
    CompactImage::Facts facts;
    const Result failure = file.readStoredRange(
        after, upTo, [&](std::int64_t position, const std::vector<KeyedFile::StoredField>& fields) {
            if (fields[ItemField::Deleted].number != 0)
                return;
            if (stretch.empty() || stretch.back().bytes.size() > blockSize - longestRecord) {
                if (!stretch.empty())
                    stretch.back().records.shrink_to_fit();
                stretch.emplace_back().bytes.reserve(blockSize);
            }
            Block& block = stretch.back();
            const std::size_t start = block.bytes.size();
            appendCompactImage(fields, block.bytes, facts);
            Record& r = block.records.emplace_back();
            r.position = position;
            r.end = block.bytes.size();
            r.roomKeyAt = std::uint32_t(facts.roomKeyAt - start);
            r.roomKeyLength = std::uint32_t(facts.roomKeyEnd - facts.roomKeyAt);
            r.titleKeyAt = std::uint32_t(facts.titleKeyAt - start);
            r.titleKeyLength = std::uint32_t(facts.titleKeyEnd - facts.titleKeyAt);
            r.foldsToAscii = facts.foldsToAscii;
            block.bytes.push_back(separator);
        });
    if (!stretch.empty()) {
        stretch.back().bytes.shrink_to_fit();
        stretch.back().records.shrink_to_fit();
    }
    return failure;
}

FoundStretch FindImage::search(const Stretch& stretch, const Search& wanted) {
    FoundStretch found;
    for (const Block& block : stretch)
        search(block, wanted, found);
    return found;
}

void FindImage::search(const Block& block, const Search& wanted, FoundStretch& found) {
    const std::vector<Record>& records = block.records;
    const auto startOf = [&](std::size_t r) { return r == 0 ? 0 : records[r - 1].end + 1; };
    std::vector<std::size_t> hits;
    std::string image;
    const auto holds = [&](std::size_t r) {
        const std::size_t start = startOf(r);
        searchedImage(std::string_view(block.bytes).substr(start, records[r].end - start),
                      wanted.ignoreCase, wanted.blankRunLimit, image);
        return findAscii(image, 0, wanted.text, false) != none;
    };
    if (wanted.blankRunLimit > 1) {
        // Runs of blanks longer than padding's mark: each record is spelled out.
        for (std::size_t r = 0; r < records.size(); ++r)
            if (holds(r))
                hits.push_back(r);
    } else {
        // A text without blanks is looked for in the compact image itself, whose padding
        // no such text runs through.
        std::size_t at = 0, r = 0;
        while (r < records.size() &&
               (at = findAscii(block.bytes, at, wanted.text, wanted.ignoreCase)) != none) {
            // The record holding the match: the first whose separator stands after it.
            const auto holder =
                std::upper_bound(records.begin() + std::ptrdiff_t(r), records.end(), at,
                                 [](std::size_t o, const Record& e) { return o < e.end; });
            r = std::size_t(holder - records.begin());
            hits.push_back(r);
            at = records[r].end;
            ++r;
        }
        // Letters beyond ASCII that upper-case to ASCII ones are spelled out.
        if (wanted.ignoreCase)
            for (std::size_t k = 0; k < records.size(); ++k)
                if (records[k].foldsToAscii && !std::binary_search(hits.begin(), hits.end(), k) &&
                    holds(k))
                    hits.insert(std::upper_bound(hits.begin(), hits.end(), k), k);
    }
    for (const std::size_t r : hits) {
        const char* bytes = block.bytes.data() + startOf(r);
        const Record& e = records[r];
        addFound(found.found, e.position,
                 QString::fromUtf8(bytes + e.titleKeyAt, qsizetype(e.titleKeyLength)),
                 QString::fromUtf8(bytes + e.roomKeyAt, qsizetype(e.roomKeyLength)));
    }
}

std::vector<FoundStretch> FindImage::find(KeyedFile& file, const std::string& text, bool ignoreCase,
                                          qsizetype blankRunLimit) {
    const Search wanted{text, ignoreCase, blankRunLimit};
    const KeyedFile::ChangeStamp stamp = file.changeStamp();
    if (kept_ && stamp == stamp_) {
        std::vector<std::future<FoundStretch>> runs;
        for (const Stretch& stretch : stretches_)
            runs.push_back(std::async(std::launch::async,
                                      [&stretch, wanted] { return search(stretch, wanted); }));
        std::vector<FoundStretch> found;
        for (auto& run : runs)
            found.push_back(run.get());
        return found;
    }
    clear();
    // The records after the header, in stretches side by side, each on a connection of its
    // own; each stretch is searched as soon as it is read.
    const auto [ranged, first, last] = file.positionRange();
    if (!ranged) {
        std::vector<FoundStretch> unread(1);
        unread.front().failure = ranged;
        return unread;
    }
    struct Read {
        Stretch stretch;
        FoundStretch found;
    };
    auto reads = inStretches(first, last, std::clamp(QThread::idealThreadCount(), 1, 8),
                             [&](std::int64_t after, std::int64_t upTo) {
                                 Read r;
                                 r.found.failure = read(file, after, upTo, r.stretch);
                                 if (r.found.failure)
                                     r.found = search(r.stretch, wanted);
                                 return r;
                             });
    std::vector<FoundStretch> found;
    bool whole = true;
    for (Read& r : reads) {
        whole = whole && r.found.failure.ok();
        found.push_back(std::move(r.found));
        stretches_.push_back(std::move(r.stretch));
    }
    // Only a file read whole is kept.
    if (whole) {
        stamp_ = stamp;
        kept_ = true;
    } else {
        clear();
    }
    return found;
}
