#include "menumnemonics.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

QString menuEscaped(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QChar mnemonicOf(const QString& menuText) {
    for (qsizetype i = 0; i + 1 < menuText.size(); ++i) {
        if (menuText[i] != QLatin1Char('&'))
            continue;
        if (menuText[i + 1] != QLatin1Char('&'))
            return menuText[i + 1].toLower();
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

QString withMnemonic(const QString& menuText, const QHash<QString, int>& shares,
                     QSet<QChar>& taken) {
    std::vector<Word> words = wordsOf(menuText);
    std::stable_sort(words.begin(), words.end(), [&](const Word& a, const Word& b) {
        return shares.value(a.text) < shares.value(b.text);
    });
    for (const Word& w : words)
        for (qsizetype i = 0; i < w.text.size(); ++i) {
            const QChar letter = w.text[i];
            if (taken.contains(letter))
                continue;
            taken.insert(letter);
            return QString(menuText).insert(w.start + i, QLatin1Char('&'));
        }
    return menuText;
}
} // namespace

void giveMnemonics(QMenu& menu) {
    QSet<QChar> taken;
    QHash<QString, int> shares;
    std::vector<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        if (QMenu* submenu = action->menu())
            giveMnemonics(*submenu);
        items.push_back(action);
        if (const QChar letter = mnemonicOf(action->text()); !letter.isNull())
            taken.insert(letter);
        QSet<QString> once;
        for (const Word& w : wordsOf(action->text()))
            once.insert(w.text);
        for (const QString& w : once)
            ++shares[w];
    }
    for (QAction* action : items)
        if (mnemonicOf(action->text()).isNull())
            action->setText(withMnemonic(action->text(), shares, taken));
}
