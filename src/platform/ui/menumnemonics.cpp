/*
 * Chooses Alt letters for menu items that lack one and writes them into the texts as "&".
 * giveMnemonics first collects the letters already taken and counts in how many texts each word
 * stands, then ranks each item's letters by that count, and lets Matching settle who gets which.
 * The texts change only after all letters are settled, because the ranked letters carry positions
 * in the unchanged texts.
 */
#include "menumnemonics.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

QString menuEscaped(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QChar mnemonicOf(const QString& menuText) {
    // Stops before the last character, so a lone "&" at the end marks nothing.
    for (qsizetype i = 0; i + 1 < menuText.size(); ++i) {
        if (menuText[i] != QLatin1Char('&'))
            continue;
        if (menuText[i + 1] != QLatin1Char('&'))
            return menuText[i + 1].toLower();
        // Steps over the second half of an escaped pair: "&&&File" gives f.
        ++i;
    }
    return {};
}

namespace {
struct Word {
    qsizetype start;
    QString text;
};

// The words of a menu text, its escaped "&&" counted as no letter.
std::vector<Word> wordsOf(const QString& menuText) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    std::vector<Word> out;
    for (auto it = word.globalMatch(menuText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({m.capturedStart(), m.captured().toLower()});
    }
    return out;
}

struct Candidate {
    QChar letter;
    qsizetype at; // where the "&" goes
};

// The letters of a menu text in the order they are best taken: the rarest word's first.
std::vector<Candidate> candidatesOf(const QString& menuText, const QHash<QString, int>& shares) {
    // The stable sort keeps words of equal count in text order. If "print" stands in two texts and
    // "report" in one, "Print Report" offers r, e, p, o, t, then i, n, each letter at its first
    // place in that order.
    std::vector<Word> words = wordsOf(menuText);
    std::stable_sort(words.begin(), words.end(), [&](const Word& a, const Word& b) {
        return shares.value(a.text) < shares.value(b.text);
    });
    std::vector<Candidate> out;
    QSet<QChar> seen;
    for (const Word& w : words)
        for (qsizetype i = 0; i < w.text.size(); ++i)
            if (!seen.contains(w.text[i])) {
                seen.insert(w.text[i]);
                out.push_back({w.text[i], w.start + i});
            }
    return out;
}

// Gives item n a letter, moving an earlier item to another of its own where that frees one.
struct Matching {
    const std::vector<std::vector<Candidate>>& candidates;
    const QSet<QChar>& fixed;
    QHash<QChar, std::size_t> owner;
    std::vector<std::optional<Candidate>> chosen;

    // `visited` is shared down the recursion, so each letter is tried once per call and the search
    // ends. If item 0 holds a but could use b, and item 1 has only a, item 0 moves to b and item 1
    // takes a. Nothing is written on a failed path, so earlier items keep their letters.
    bool assign(std::size_t n, QSet<QChar>& visited) {
        for (const Candidate& c : candidates[n]) {
            if (fixed.contains(c.letter) || visited.contains(c.letter))
                continue;
            visited.insert(c.letter);
            if (!owner.contains(c.letter) || assign(owner.value(c.letter), visited)) {
                owner.insert(c.letter, n);
                chosen[n] = c;
                return true;
            }
        }
        return false;
    }
};
} // namespace

void giveMnemonics(QMenu& menu) {
    QSet<QChar> fixed;
    QHash<QString, int> shares;
    std::vector<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        // A submenu is a set of letters of its own; its title still competes in this menu.
        if (QMenu* submenu = action->menu())
            giveMnemonics(*submenu);
        if (const QChar letter = mnemonicOf(action->text()); !letter.isNull()) {
            fixed.insert(letter);
        } else {
            items.push_back(action);
        }
        // A word repeated within one text counts once, as shares counts texts.
        QSet<QString> once;
        for (const Word& w : wordsOf(action->text()))
            once.insert(w.text);
        for (const QString& w : once)
            ++shares[w];
    }
    std::vector<std::vector<Candidate>> candidates;
    for (QAction* action : items)
        candidates.push_back(candidatesOf(action->text(), shares));
    Matching matching{candidates, fixed, {}, std::vector<std::optional<Candidate>>(items.size())};
    for (std::size_t n = 0; n < items.size(); ++n) {
        QSet<QChar> visited;
        matching.assign(n, visited);
    }
    // An item for which no letter could be freed keeps its text without a mnemonic.
    for (std::size_t n = 0; n < items.size(); ++n)
        if (const std::optional<Candidate>& c = matching.chosen[n])
            items[n]->setText(QString(items[n]->text()).insert(c->at, QLatin1Char('&')));
}
