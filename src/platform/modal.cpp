#include "modal.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Until a real seam is installed nothing may block: report and refuse.
class NoSeam : public Modal::Seam {
public:
    int message(const QString& text, const QString& title, Modal::Icon, int, int def) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return def;
    }
    bool chooseFile(Modal::FileDialog, const QString&, QString&, const QString&) override {
        return false;
    }
    int run(QObject*) override { return 0; }
    [[noreturn]] void halt(const QString& text) override {
        std::fprintf(stderr, "Halt: %s\n", qPrintable(text));
        std::exit(1);
    }
};

std::unique_ptr<Modal::Seam>& current() {
    // Made at first use, so a call during static initialisation finds a seam too.
    static std::unique_ptr<Modal::Seam> s = std::make_unique<NoSeam>();
    return s;
}
} // namespace

namespace Modal {
Seam& seam() {
    return *current();
}
std::unique_ptr<Seam> install(std::unique_ptr<Seam> seam) {
    // After the swap the parameter holds the replaced seam, which passes to the caller.
    std::swap(current(), seam);
    return seam;
}
} // namespace Modal
