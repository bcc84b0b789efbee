#include "displaylist.h"

std::vector<TextRun> Page::texts() const {
    std::vector<TextRun> runs;
    for (const PageItem& item : items)
        if (const auto* run = std::get_if<TextRun>(&item))
            runs.push_back(*run);
    return runs;
}

QStringList Page::textList() const {
    QStringList list;
    for (const TextRun& run : texts())
        list << run.text;
    return list;
}

const TextRun* Page::find(const QString& text) const {
    for (const PageItem& item : items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text)
            return run;
    return nullptr;
}
