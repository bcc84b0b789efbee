#pragma once

#include <QDialog>

class QHelpEngine;
class QTabWidget;
class QTextBrowser;

// The manual's window: its contents tree and its search beside the page shown.
class HelpViewer : public QDialog {
public:
    enum class Start { Contents, Search };
    HelpViewer(QHelpEngine& engine, Start start);

    void showPage(const QUrl& url);

private:
    QHelpEngine& engine_;
    QTabWidget* tabs_;
    QTextBrowser* page_;
};
