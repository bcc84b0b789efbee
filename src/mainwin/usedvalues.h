#pragma once

#include "platform/keyedfile.h"

#include <QStringList>

#include <map>
#include <vector>

class QStringListModel;

// The texts the live items of the file hold in some of their fields, each once, in the
// program's text order: what the fields offer as the user types.
class UsedValues {
public:
    explicit UsedValues(std::vector<int> columns);
    UsedValues(const UsedValues&) = delete;
    UsedValues& operator=(const UsedValues&) = delete;
    ~UsedValues();

    bool offers(int column) const { return models_.count(column) != 0; }
    // The offers of a column, kept up by update().
    QStringListModel* model(int column) const;
    // Reads the file again when it changed since it was last read; a file that cannot be
    // read leaves nothing offered and tells it, once until the file changes.
    void update(KeyedFile& file);

private:
    std::vector<int> columns_;
    std::map<int, QStringListModel*> models_;
    KeyedFile::ChangeStamp readAt_;
    bool read_ = false;
};

// The texts of the columns the live items hold, each once, in text order.
Result readUsedValues(KeyedFile& file, const std::vector<int>& columns,
                      std::map<int, QStringList>& out);
