/*
 * Puts message boxes, file, folder, font and color choices and help pages behind one replaceable
 * interface. Callers reach the installed implementation through Ui::Get, and the message, error
 * and yes/no helpers all end in its MessageBox. The Qt implementation shows modal dialogs and
 * translates filters, buttons and results both ways. The scripted one shows nothing: it records
 * each call and answers from queues that are filled beforehand.
 */
#include "platform/ui.h"
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

// ---------------------------------------------------------------- Ui

namespace {
std::unique_ptr<Ui>& installed()
{
    // Created on the first call, so code running during static initialization elsewhere can
    // already use it.
    static std::unique_ptr<Ui> ui;
    return ui;
}

// The class library's button order: the first present button is the default.
constexpr TMsgButton kButtonOrder[] = {mbOK, mbYes, mbNo, mbAbort, mbRetry, mbIgnore, mbCancel};

int resultOf(TMsgButton b)
{
    switch (b) {
    case mbOK: return mrOK;
    case mbCancel: return mrCancel;
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    }
    return mrNone;
}

int firstButtonResult(int buttons)
{
    for (TMsgButton b : kButtonOrder)
        if (buttons & b) return resultOf(b);
    // An empty button set counts as OK, as it does in QtUi::MessageBox.
    return mrOK;
}
} // namespace

Ui& Ui::Get()
{
    auto& ui = installed();
    // Also runs after Install was given a null pointer: the next call then falls back to the Qt
    // dialogs.
    if (!ui) ui = std::make_unique<QtUi>();
    return *ui;
}

void Ui::Install(std::unique_ptr<Ui> ui)
{
    // Destroys the previous implementation, so references obtained from Get before this call must
    // not be used afterwards.
    installed() = std::move(ui);
}

void Ui::ShowMessage(const QString& text)
{
    MessageBox(text, QCoreApplication::applicationName(), TMsgIcon::None, mbOK);
}

void Ui::ShowError(const QString& text, const QString& caption)
{
    MessageBox(text, caption, TMsgIcon::Error, mbOK);
}

bool Ui::AskYesNo(const QString& text, const QString& caption)
{
    // Any result other than Yes, including a box closed without a choice, counts as no.
    return MessageBox(text, caption, TMsgIcon::Question, mbYes | mbNo) == mrYes;
}

// ---------------------------------------------------------------- QtUi

QStringList ToQtFilters(const QString& filter)
{
    // The input alternates names and masks: "Bitmaps (*.bmp)|*.bmp;*.dib|All|*.*" becomes "Bitmaps
    // (*.bmp *.dib)" and "All (*)". Each pair gives one entry in the same order, which the filter
    // index relies on.
    QStringList out;
    if (filter.isEmpty()) return out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        // A last name without a mask part accepts every file: "Text" becomes "Text (*)".
        QString masks = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (masks.isEmpty()) masks = QStringLiteral("*");
        masks.replace(u';', u' ');
        QStringList list = masks.simplified().split(u' ', Qt::SkipEmptyParts);
        // "*.*" means every file there, also those without an extension.
        for (QString& m : list)
            if (m == QLatin1String("*.*")) m = QStringLiteral("*");
        masks = list.join(u' ');
        // Qt reads the masks from a trailing "(...)", so the name's own copy goes.
        if (name.endsWith(u')')) {
            qsizetype open = name.lastIndexOf(u'(');
            if (open >= 0) name = name.left(open).trimmed();
        }
        // A nameless entry shows its masks instead: "|*.txt" becomes "*.txt (*.txt)".
        if (name.isEmpty()) name = masks;
        out << name + QStringLiteral(" (") + masks + u')';
    }
    return out;
}


namespace {
// Null when no window of the application is active; the dialogs then open without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

QFileDialog* makeFileDialog(const QString& title, const QString& filter, int filterIndex,
                            const QStringList& qtFilters)
{
    // The caller owns the result although it may have a parent: deleting a child widget takes it
    // off its parent, so it is not freed twice.
    auto* dlg = new QFileDialog(dialogParent(), title);
    if (!qtFilters.isEmpty()) {
        dlg->setNameFilters(qtFilters);
        // filterIndex counts from 1: with three filters, 2 selects qtFilters[1], while 0 or 4
        // falls back to the first.
        int idx = filterIndex >= 1 && filterIndex <= qtFilters.size() ? filterIndex - 1 : 0;
        dlg->selectNameFilter(qtFilters[idx]);
    }
    return dlg;
}

int chosenIndex(const QFileDialog& dlg, const QStringList& qtFilters)
{
    // Looks the filter up by its text, so of two identical entries the first is reported. The
    // result counts from 1 again, and is 1 when nothing matches or no filters were given.
    qsizetype i = qtFilters.indexOf(dlg.selectedNameFilter());
    return i < 0 ? 1 : int(i) + 1;
}
} // namespace

int QtUi::MessageBox(const QString& text, const QString& caption, TMsgIcon icon, int buttons)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case TMsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case TMsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case TMsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (buttons == 0) buttons = mbOK;
    struct Map { TMsgButton b; QMessageBox::StandardButton q; };
    // Keep this in the order of kButtonOrder: the first button present becomes the default, and
    // ScriptedUi answers with that same button when its queue is empty. For mbYes | mbNo both give
    // Yes.
    static const Map maps[] = {
        {mbOK, QMessageBox::Ok}, {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No},
        {mbAbort, QMessageBox::Abort}, {mbRetry, QMessageBox::Retry},
        {mbIgnore, QMessageBox::Ignore}, {mbCancel, QMessageBox::Cancel}};
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    for (const Map& m : maps)
        if (buttons & m.b) {
            set |= m.q;
            if (def == QMessageBox::NoButton) def = m.q;
        }
    box.setStandardButtons(set);
    box.setDefaultButton(def);
    // Runs a nested event loop until the box closes, so timers and queued calls of the application
    // still arrive meanwhile.
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    QMessageBox::StandardButton pressed = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
    for (const Map& m : maps)
        if (m.q == pressed) return resultOf(m.b);
    // Reached when no button was pressed: the result is Cancel only if the caller offered it,
    // otherwise mrNone.
    return (buttons & mbCancel) ? mrCancel : mrNone;
}

TFileChoice QtUi::OpenFile(const QString& title, const QString& filter, int filterIndex,
                           const QString& initialDir, bool multiSelect)
{
    const QStringList qtFilters = ToQtFilters(filter);
    std::unique_ptr<QFileDialog> dlg(makeFileDialog(title, filter, filterIndex, qtFilters));
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!initialDir.isEmpty()) dlg->setDirectory(initialDir);
    TFileChoice r;
    // Set before the dialog runs, so a cancelled choice hands the caller's own index back.
    r.FilterIndex = filterIndex;
    if (dlg->exec() != QDialog::Accepted) return r;
    r.Files = dlg->selectedFiles();
    r.Ok = !r.Files.isEmpty();
    r.FilterIndex = chosenIndex(*dlg, qtFilters);
    return r;
}

TFileChoice QtUi::SaveFile(const QString& title, const QString& filter, int filterIndex,
                           const QString& initialName, const QString& defaultExt)
{
    const QStringList qtFilters = ToQtFilters(filter);
    std::unique_ptr<QFileDialog> dlg(makeFileDialog(title, filter, filterIndex, qtFilters));
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    // The suffix is wanted without its dot: ".txt" becomes "txt", and a text of dots alone sets no
    // suffix.
    QString ext = defaultExt;
    while (ext.startsWith(u'.')) ext.remove(0, 1);
    if (!ext.isEmpty()) dlg->setDefaultSuffix(ext);
    if (!initialName.isEmpty()) dlg->selectFile(initialName);
    TFileChoice r;
    r.FilterIndex = filterIndex;
    if (dlg->exec() != QDialog::Accepted) return r;
    r.Files = dlg->selectedFiles();
    r.Ok = !r.Files.isEmpty();
    r.FilterIndex = chosenIndex(*dlg, qtFilters);
    return r;
}

QString QtUi::ChooseDirectory(const QString& title, const QString& startDir)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, startDir);
}

bool QtUi::ChooseFont(TFont& font, const QString& title)
{
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, font.ToQFont(), dialogParent(), title);
    // On cancel the caller's font stays untouched.
    if (!ok) return false;
    font.Name = f.family();
    // Qt reports -1 for a font sized in pixels; the old size is kept then.
    if (f.pointSize() > 0) font.Size = f.pointSize();
    font.Bold = f.bold();
    font.Italic = f.italic();
    font.Underline = f.underline();
    return true;
}

bool QtUi::ChooseColor(TColor& color)
{
    QColor c = QColorDialog::getColor(ToQColor(color), dialogParent());
    // An invalid color is how the dialog reports cancel.
    if (!c.isValid()) return false;
    color = FromQColor(c);
    return true;
}

bool QtUi::OpenHelp(const QUrl& url)
{
    // True means the system took the request, not that the page was displayed.
    return QDesktopServices::openUrl(url);
}

// ---------------------------------------------------------------- ScriptedUi

int ScriptedUi::MessageBox(const QString& text, const QString& caption, TMsgIcon icon, int buttons)
{
    // Recorded before the queue is looked at, so calls without a prepared answer show up in Calls
    // too.
    Calls.push_back({QStringLiteral("message"), text, caption, icon, buttons});
    if (Answers.empty()) return firstButtonResult(buttons);
    // Returned as it is, without checking that the button was among those offered.
    int a = Answers.front();
    Answers.pop_front();
    return a;
}

TFileChoice ScriptedUi::OpenFile(const QString& title, const QString& filter, int filterIndex,
                                 const QString& initialDir, bool multiSelect)
{
    Calls.push_back({QStringLiteral("open"), title, filter});
    // Without a prepared answer the dialog behaves as cancelled and keeps the caller's filter
    // index.
    if (FileAnswers.empty()) return TFileChoice{false, {}, filterIndex};
    TFileChoice a = FileAnswers.front();
    FileAnswers.pop_front();
    return a;
}

TFileChoice ScriptedUi::SaveFile(const QString& title, const QString& filter, int filterIndex,
                                 const QString& initialName, const QString& defaultExt)
{
    Calls.push_back({QStringLiteral("save"), title, filter});
    if (FileAnswers.empty()) return TFileChoice{false, {}, filterIndex};
    TFileChoice a = FileAnswers.front();
    FileAnswers.pop_front();
    return a;
}

QString ScriptedUi::ChooseDirectory(const QString& title, const QString& startDir)
{
    Calls.push_back({QStringLiteral("dir"), title, startDir});
    if (DirAnswers.empty()) return QString();
    QString a = DirAnswers.front();
    DirAnswers.pop_front();
    return a;
}

bool ScriptedUi::ChooseFont(TFont& font, const QString& title)
{
    Calls.push_back({QStringLiteral("font"), font.Name, title});
    if (FontAnswers.empty()) return false;
    font = FontAnswers.front();
    FontAnswers.pop_front();
    return true;
}

bool ScriptedUi::ChooseColor(TColor& color)
{
    // Records the color passed in, before any answer replaces it, as hex digits without a prefix:
    // 255 is "ff".
    Calls.push_back({QStringLiteral("color"), QString::number(color, 16), QString()});
    if (ColorAnswers.empty()) return false;
    color = ColorAnswers.front();
    ColorAnswers.pop_front();
    return true;
}

bool ScriptedUi::OpenHelp(const QUrl& url)
{
    Calls.push_back({QStringLiteral("help"), url.toString(), QString()});
    // Unlike the choices above, an empty queue means success here.
    if (HelpAnswers.empty()) return true;
    const bool shown = HelpAnswers.front();
    HelpAnswers.pop_front();
    return shown;
}

std::vector<ScriptedUi::Call> ScriptedUi::Messages() const
{
    std::vector<Call> out;
    for (const Call& c : Calls)
        if (c.Kind == QLatin1String("message")) out.push_back(c);
    return out;
}

void ScriptedUi::Clear()
{
    // Drops unused answers along with the records, so nothing left over can answer a later call.
    // The object itself stays installed.
    Calls.clear();
    Answers.clear();
    FileAnswers.clear();
    DirAnswers.clear();
    FontAnswers.clear();
    ColorAnswers.clear();
    HelpAnswers.clear();
}

ScriptedUi& TestUi()
{
    // A scripted implementation already in place is reused with its records and queues; call Clear
    // for a fresh start.
    if (auto* s = dynamic_cast<ScriptedUi*>(&Ui::Get())) return *s;
    auto ui = std::make_unique<ScriptedUi>();
    // The object stays at its address when ownership moves, so this reference holds until another
    // Install.
    ScriptedUi& ref = *ui;
    Ui::Install(std::move(ui));
    return ref;
}
