#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;

// The window a conversion runs in: "Converting Record #:" and the count so far. The
// CSV conversions have no Cancel; the window closes when the work is done.
class ConversionProgress : public QDialog {
    Q_OBJECT
public:
    enum Buttons { WithoutCancel, WithCancel };
    // prompt names what is counted.
    explicit ConversionProgress(const QString& caption, Buttons buttons = WithoutCancel,
                                const QString& prompt = QStringLiteral("Converting Record #:"));

    // Shows the window modally, does the work inside it and closes it.
    void run(const std::function<void()>& work);
    // Draws the count at most every few milliseconds; the window ends showing the last.
    void setCount(long count);
    // For work of more than one step: what the count counts now.
    void setPrompt(const QString& prompt);

    // Whether the user asked the work to stop, by Cancel or Esc.
    bool cancelled() const { return cancelled_; }
    void reject() override;

private:
    bool cancellable_ = false;
    bool cancelled_ = false;
    QLabel* promptLabel_;
    QLabel* countLabel_;
    long count_ = 0;
    QElapsedTimer drawn_;
};
