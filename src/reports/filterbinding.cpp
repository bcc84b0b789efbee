/*
 * Compiles a report's filter text into a function that tests one record. FilterBindings maps
 * upper-case names to field places or to variables, and the parser looks them up while it reads,
 * so names must be bound before compile is called. The parser goes down from OR through AND and
 * comparisons to single operands, and builds nested functions on the way. These copy what they
 * need, so the finished filter outlives the parser and the bindings. A syntax error or unknown
 * name at any depth fails the whole expression.
 */
#include "filterbinding.h"

#include "storage/itemrecord.h"

#include <optional>

namespace {
using Value = FieldValue;
using Eval = std::function<Value(const Row&)>;

// A number is true unless it is 0, a text unless it is blank; the text "0" is therefore true.
bool isTrue(const Value& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return *n != 0;
    return !withoutTrailingBlanks(std::get<QString>(v)).isEmpty();
}

// Text that is not a whole number counts as 0.
std::int64_t asNumber(const Value& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return *n;
    return std::get<QString>(v).trimmed().toLongLong();
}

// If either side is a number, both are compared as numbers. Two texts are compared by character
// code, the shorter one filled up with blanks: "AB" equals "AB  ", and "a" (97) comes after "Z"
// (90), so a filter that ignores case needs UPPER on both sides.
int compareValues(const Value& a, const Value& b) {
    if (std::holds_alternative<std::int64_t>(a) || std::holds_alternative<std::int64_t>(b)) {
        const std::int64_t x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const QString& x = std::get<QString>(a);
    const QString& y = std::get<QString>(b);
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort cx = i < x.size() ? x[i].unicode() : ushort(' ');
        const ushort cy = i < y.size() ? y[i].unicode() : ushort(' ');
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

class Parser {
public:
    Parser(const QString& text, const std::map<QString, int>& fields,
           const std::map<QString, std::function<FieldValue(const Row&)>>& variables)
        : text_(text), fields_(fields), variables_(variables) {}

    std::optional<Eval> parse() {
        auto e = orExpression();
        skipBlanks();
        // Text left over after a complete expression is an error, as in "1 = 1 = 1", where
        // comparisons do not chain.
        if (!e || pos_ != text_.size())
            return std::nullopt;
        return e;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }
    // Moves past the word only on a match, ignoring case. The character after it must not continue
    // a name, or "ORDER" would be read as "OR".
    bool word(const char* w) {
        skipBlanks();
        const QString target = QString::fromLatin1(w);
        if (text_.mid(pos_, target.size()).compare(target, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = pos_ + target.size();
        if (end < text_.size() && (text_[end].isLetterOrNumber() || text_[end] == '_'))
            return false;
        pos_ = end;
        return true;
    }
    bool symbol(const char* s) {
        skipBlanks();
        const QString target = QString::fromLatin1(s);
        if (!text_.mid(pos_).startsWith(target))
            return false;
        pos_ += target.size();
        return true;
    }

    std::optional<Eval> orExpression() {
        // AND is read one level down and so binds tighter: A OR B AND C means A OR (B AND C).
        auto left = andExpression();
        while (left && word("OR")) {
            auto right = andExpression();
            if (!right)
                return std::nullopt;
            // Copies the function built so far before replacing it, so a chain nests to the left.
            // The right side is not evaluated when the left is already true.
            left = [l = *left, r = *right](const Row& row) {
                return Value(std::int64_t(isTrue(l(row)) || isTrue(r(row))));
            };
        }
        return left;
    }
    std::optional<Eval> andExpression() {
        auto left = comparison();
        while (left && word("AND")) {
            auto right = comparison();
            if (!right)
                return std::nullopt;
            left = [l = *left, r = *right](const Row& row) {
                return Value(std::int64_t(isTrue(l(row)) && isTrue(r(row))));
            };
        }
        return left;
    }
    std::optional<Eval> comparison() {
        // NOT takes in the whole comparison after it: NOT A = B means NOT (A = B).
        if (word("NOT")) {
            auto inner = comparison();
            if (!inner)
                return std::nullopt;
            return Eval(
                [i = *inner](const Row& row) { return Value(std::int64_t(!isTrue(i(row)))); });
        }
        auto left = operand();
        if (!left)
            return std::nullopt;
        struct Op {
            const char* text;
            bool (*test)(int);
        };
        // The two-character signs must come first; otherwise "<" would match the start of "<=" and
        // leave "=" where an operand is expected.
        static const Op ops[] = {
            {"<>", [](int c) { return c != 0; }}, {"<=", [](int c) { return c <= 0; }},
            {">=", [](int c) { return c >= 0; }}, {"=", [](int c) { return c == 0; }},
            {"<", [](int c) { return c < 0; }},   {">", [](int c) { return c > 0; }},
        };
        for (const Op& op : ops) {
            if (!symbol(op.text))
                continue;
            auto right = operand();
            if (!right)
                return std::nullopt;
            return Eval([l = *left, r = *right, test = op.test](const Row& row) {
                return Value(std::int64_t(test(compareValues(l(row), r(row)))));
            });
        }
        // Without a comparison sign the operand stands for itself and is judged by isTrue.
        return left;
    }
    std::optional<Eval> operand() {
        skipBlanks();
        if (pos_ >= text_.size())
            return std::nullopt;
        if (symbol("(")) {
            auto inner = orExpression();
            if (!inner || !symbol(")"))
                return std::nullopt;
            return inner;
        }
        if (text_[pos_] == '\'')
            return literal();
        if (text_[pos_].isDigit() || text_[pos_] == '-') {
            const qsizetype start = pos_++;
            while (pos_ < text_.size() && text_[pos_].isDigit())
                ++pos_;
            // The number is worked out once here, not for each record.
            const Value number = std::int64_t(text_.mid(start, pos_ - start).toLongLong());
            return Eval([number](const Row&) { return number; });
        }
        // Must be tried before name(), which would look UPPER up as a field or variable.
        if (word("UPPER")) {
            if (!symbol("("))
                return std::nullopt;
            auto inner = orExpression();
            if (!inner || !symbol(")"))
                return std::nullopt;
            return Eval([i = *inner](const Row& row) {
                const Value v = i(row);
                if (const auto* s = std::get_if<QString>(&v))
                    return Value(s->toUpper());
                // UPPER leaves a number as it is.
                return v;
            });
        }
        return name();
    }
    std::optional<Eval> literal() {
        QString value;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] == '\'') {
                // Two quotes stand for one inside the text: 'Rock ''n'' Roll' gives Rock 'n' Roll.
                // Without a closing quote the loop runs out and the parse fails.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    value += '\'';
                    ++pos_;
                    continue;
                }
                ++pos_;
                return Eval([v = Value(value)](const Row&) { return v; });
            }
            value += text_[pos_];
        }
        return std::nullopt;
    }
    std::optional<Eval> name() {
        const qsizetype start = pos_;
        while (pos_ < text_.size() &&
               (text_[pos_].isLetterOrNumber() || text_[pos_] == '_' || text_[pos_] == ':'))
            ++pos_;
        const QString upper = text_.mid(start, pos_ - start).toUpper();
        // Fields are tried before variables, so a field wins over a variable of the same name.
        if (const auto f = fields_.find(upper); f != fields_.end())
            return Eval([index = std::size_t(f->second)](const Row& row) {
                // A record with too few values gives an empty text instead of a read past its end.
                return index < row.size() ? row[index] : Value(QString());
            });
        if (const auto v = variables_.find(upper); v != variables_.end())
            return Eval([get = v->second](const Row& row) { return get(row); });
        return std::nullopt;
    }

    QString text_;
    qsizetype pos_ = 0;
    const std::map<QString, int>& fields_;
    const std::map<QString, std::function<FieldValue(const Row&)>>& variables_;
};
} // namespace

FilterBindings::FilterBindings() {
    const auto& fields = itemFileDeclaration().fields;
    // Stored in upper case, as name() looks it up, so MOV:Deleted and MOV:DELETED are the same
    // field.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields_[QStringLiteral("MOV:") + fields[i].name.toUpper()] = int(i);
}

// Binding a name again replaces its earlier function, but filters already compiled keep the old
// one.
void FilterBindings::bind(const QString& name, std::function<FieldValue(const Row&)> value) {
    variables_[name.toUpper()] = std::move(value);
}

bool FilterBindings::compile(const QString& expression, KeyView::Filter& filter) const {
    // Cleared first, so a failed compile leaves no earlier filter behind. A blank expression also
    // leaves it empty but returns true; the result tells the two apart.
    filter = {};
    if (expression.trimmed().isEmpty())
        return true;
    const auto eval = Parser(expression, fields_, variables_).parse();
    if (!eval)
        return false;
    filter = [e = *eval](const Row& row) { return isTrue(e(row)); };
    return true;
}
