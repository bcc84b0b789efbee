#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;

// The window a conversion runs in: "Converting Record #:" and the count so far.
// There is no Cancel; the window closes when the work is done.
class ConversionProgress : public QDialog {
    Q_OBJECT
public:
    explicit ConversionProgress(const QString& caption);

    // Shows the window modally, does the work inside it and closes it.
    void run(const std::function<void()>& work);
    // Draws the count at most every few milliseconds; the window ends showing the last.
    void setCount(long count);

    void reject() override {}

private:
    QLabel* countLabel_;
    long count_ = 0;
    QElapsedTimer drawn_;
};
