#pragma once

#include "platform/keyedfile.h"

#include <QString>
#include <functional>
#include <map>

// The names a report's filter expression may use: every field of the item record
// as MOV:NAME, and the variables a report binds itself (which may read the record
// being tested). Expressions compare with
// = <> < > <= >=, join with AND, OR, NOT and parentheses, and use UPPER(); texts
// compare in character order, the shorter padded with blanks; a text compared
// with a number counts as that number (blank is 0).
class FilterBindings {
public:
    FilterBindings();
    void bind(const QString& name, std::function<FieldValue(const Row&)> value);
    // The filter for the expression; false (and no filter) when it cannot be read.
    bool compile(const QString& expression, KeyView::Filter& filter) const;

private:
    std::map<QString, int> fields_; // upper-case name to row index
    std::map<QString, std::function<FieldValue(const Row&)>> variables_;
};
