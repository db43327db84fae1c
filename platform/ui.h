#pragma once
// Every user interaction goes through Ui. The program installs QtUi (real dialogs);
// tests install ScriptedUi, which records each call and returns planned answers,
// so no test ever blocks on a modal dialog.
#include "platform/canvas.h"
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

enum class TMsgIcon { None, Information, Warning, Error, Question };
// Button sets and results, as the class library numbers them.
enum TMsgButton : int { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };
enum TModalResult : int { mrNone = 0, mrOK = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct TFileChoice {
    bool Ok = false;
    QStringList Files;      // one for a single choice
    int FilterIndex = 1;    // 1-based, as the class library counts
};

class Ui {
public:
    virtual ~Ui() = default;

    // A message box; returns the pressed button as TModalResult.
    virtual int MessageBox(const QString& text, const QString& caption, TMsgIcon icon, int buttons) = 0;
    // Open dialog. filter is "Text (*.txt)|*.txt|..."; filterIndex 1-based.
    virtual TFileChoice OpenFile(const QString& title, const QString& filter, int filterIndex,
                                 const QString& initialDir, bool multiSelect) = 0;
    virtual TFileChoice SaveFile(const QString& title, const QString& filter, int filterIndex,
                                 const QString& initialName, const QString& defaultExt) = 0;
    virtual QString ChooseDirectory(const QString& title, const QString& startDir) = 0;   // empty: cancelled
    // title: the dialog caption; empty for the platform's own.
    virtual bool ChooseFont(TFont& font, const QString& title = QString()) = 0;
    virtual bool ChooseColor(TColor& color) = 0;
    // False when the page could not be shown (no browser, for one).
    virtual bool OpenHelp(const QUrl& url) = 0;

    // Conveniences on MessageBox.
    void ShowMessage(const QString& text);                                   // caption = application title, OK
    void ShowError(const QString& text, const QString& caption = QStringLiteral("Error"));
    bool AskYesNo(const QString& text, const QString& caption);              // true for Yes

    static Ui& Get();
    static void Install(std::unique_ptr<Ui> ui);
};

class QtUi : public Ui {
public:
    int MessageBox(const QString& text, const QString& caption, TMsgIcon icon, int buttons) override;
    TFileChoice OpenFile(const QString& title, const QString& filter, int filterIndex,
                         const QString& initialDir, bool multiSelect) override;
    TFileChoice SaveFile(const QString& title, const QString& filter, int filterIndex,
                         const QString& initialName, const QString& defaultExt) override;
    QString ChooseDirectory(const QString& title, const QString& startDir) override;
    bool ChooseFont(TFont& font, const QString& title = QString()) override;
    bool ChooseColor(TColor& color) override;
    bool OpenHelp(const QUrl& url) override;
};

// Records every call; answers come from queues filled by the test. An empty queue
// gives the default answer (mrOK / first button, cancelled file dialogs).
class ScriptedUi : public Ui {
public:
    struct Call {
        QString Kind;       // "message", "open", "save", "dir", "font", "color", "help"
        QString Text;       // message text, dialog title or URL
        QString Caption;    // message caption or filter
        TMsgIcon Icon = TMsgIcon::None;
        int Buttons = 0;
    };
    std::vector<Call> Calls;
    std::deque<int> Answers;                 // message box results
    std::deque<TFileChoice> FileAnswers;     // open and save dialogs
    std::deque<QString> DirAnswers;
    std::deque<TFont> FontAnswers;
    std::deque<TColor> ColorAnswers;
    std::deque<bool> HelpAnswers;            // empty: the page was shown

    int MessageBox(const QString& text, const QString& caption, TMsgIcon icon, int buttons) override;
    TFileChoice OpenFile(const QString& title, const QString& filter, int filterIndex,
                         const QString& initialDir, bool multiSelect) override;
    TFileChoice SaveFile(const QString& title, const QString& filter, int filterIndex,
                         const QString& initialName, const QString& defaultExt) override;
    QString ChooseDirectory(const QString& title, const QString& startDir) override;
    bool ChooseFont(TFont& font, const QString& title = QString()) override;
    bool ChooseColor(TColor& color) override;
    bool OpenHelp(const QUrl& url) override;

    // Messages only, in order.
    std::vector<Call> Messages() const;
    void Clear();
};
// A class-library filter ("Text (*.txt)|*.txt|All|*.*") as Qt name filters, one per
// pair ("Text (*.txt)", "All (*.*)"); masks separated by ";" become blank-separated.
QStringList ToQtFilters(const QString& filter);

// The scripted Ui installed by the test main.
ScriptedUi& TestUi();
