/*
 * Puts a seam in front of the current modal seam that swaps each work file's path in a message for
 * the name given for it, and passes every other call straight on. The constructor keeps the seam
 * it displaced in outer and the destructor puts it back, so nested objects must end in the reverse
 * order they were made.
 */
#include "archivemessages.h"

#include "platform/modal.h"

#include <QDir>

#include <cstdlib>

class ArchiveMessageNames::Renaming : public Modal::Seam {
public:
    explicit Renaming(std::vector<std::pair<QString, QString>> saidFor)
        : saidFor_(std::move(saidFor)) {}

    int message(const QString& text, const QString& title, Modal::Icon icon, int buttons,
                int defaultButton) override {
        QString said = text;
        // Pairs apply in turn to the text as changed so far, so a path that begins another must
        // come after it. Only the spelling with native separators is matched.
        for (const auto& [work, name] : saidFor_)
            said.replace(QDir::toNativeSeparators(work), name);
        return outer->message(said, title, icon, buttons, defaultButton);
    }
    bool chooseFile(Modal::FileDialog kind, const QString& title, QString& path,
                    const QString& filter) override {
        return outer->chooseFile(kind, title, path, filter);
    }
    bool chooseFiles(const QString& title, QStringList& paths, const QString& filter) override {
        return outer->chooseFiles(title, paths, filter);
    }
    int run(QObject* window) override { return outer->run(window); }
    bool choosePrinter(QPrinter& printer, int pageCount) override {
        return outer->choosePrinter(printer, pageCount);
    }
    [[noreturn]] void halt(const QString& text) override {
        outer->halt(text);
        // Keeps the promise not to return, whatever outer does.
        std::abort();
    }

    std::unique_ptr<Modal::Seam> outer;

private:
    std::vector<std::pair<QString, QString>> saidFor_;
};

ArchiveMessageNames::ArchiveMessageNames(std::vector<std::pair<QString, QString>> saidFor) {
    auto renaming = std::make_unique<Renaming>(std::move(saidFor));
    renaming_ = renaming.get();
    renaming_->outer = Modal::install(std::move(renaming));
}

ArchiveMessageNames::~ArchiveMessageNames() {
    // The seam given back is this one, which goes with it.
    Modal::install(std::move(renaming_->outer));
}
