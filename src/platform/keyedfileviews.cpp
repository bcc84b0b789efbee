/*
 * Walks the records of a KeyedFile in the order of one of its keys. open() builds and prepares the
 * statement, next() steps it and skips what the filter turns down, and close() drops it. The view
 * refers to the file without owning it, so the file must outlive the view.
 */
#include "keyedfileparts.h"

#include "errorstate.h"

KeyView::KeyView(KeyedFile& file, const QString& keyName, Filter filter, std::vector<int> fields)
    : file_(file), keyName_(keyName), filter_(std::move(filter)), fields_(std::move(fields)) {}

KeyView::~KeyView() {
    close();
}

Result KeyView::open() {
    close();
    if (!openOrTold(file_.isOpen()))
        return outcome();
    const FileDeclaration& decl = file_.declaration();
    const KeyDeclaration* key = findKey(decl, keyName_);
    if (!key) {
        setError(ErrorCode::InvalidKeyFile);
        return outcome();
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(file_.selectList(fields_), decl.table);
    const QString where = keyCondition(*key, decl);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The position breaks ties, so records with equal keys come in a fixed order.
    sql += QStringLiteral(" ORDER BY ") + keyExpression(*key, decl) + QStringLiteral(", position");
    auto query = std::make_unique<Query>(file_.handle(), sql);
    if (!query->prepared()) {
        setSqliteError(query->rc(), file_.handle(), file_.name());
        return outcome();
    }
    // Kept only once prepared, so a failed open() leaves the view closed.
    query_ = std::move(query);
    clearError();
    return outcome();
}

Result KeyView::next(Row& row) {
    if (!openOrTold(query_ != nullptr))
        return outcome();
    while (query_->step()) {
        file_.readRow(*query_, row, fields_);
        // The filter sees a row read with fields_, so what it tests must be among them. Rejected
        // records overwrite row but leave position_ alone.
        if (!filter_ || filter_(row)) {
            position_ = query_->number(0);
            clearError();
            return outcome();
        }
    }
    if (query_->finished())
        setError(ErrorCode::RecordNotAvailable);
    else
        setSqliteError(query_->rc(), file_.handle(), file_.name());
    return outcome();
}

void KeyView::close() {
    query_.reset();
}
