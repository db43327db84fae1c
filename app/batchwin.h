#pragma once
// The batch window: converts a list of files into one output format. Each file is
// loaded through TForm1::loaddata, every window it made is saved beside it (or into
// the chosen folder) as <base>_<j><ext>, and the windows are deleted before the next
// file. One summary box at the end lists the files that did not load or write.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class Tbasewin;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The add dialog's filter, in the Ui facade's "Label|patterns|..." form.
QString BatchFilter();
// ".stp", ".bmp", ".txt", ".mat" for the format items 0..3; ".stp" otherwise.
QString BatchOutputExt(int formatIndex);
// The directory part of a file name, up to and including its last "/" or "\".
QString BatchSourceDir(const QString& fileName);
// The file-name part without its last extension (the whole part when it has none).
QString BatchBaseName(const QString& fileName);

class TBatchwin : public QWidget {
    Q_OBJECT
public:
    explicit TBatchwin(QWidget* parent = nullptr);
    ~TBatchwin() override;

    QPushButton* addfiles = nullptr;
    QPushButton* clear = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* format = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* DirectoryEdit1 = nullptr;       // empty: outputs go beside their sources
    QToolButton* DirectoryButton = nullptr;    // the edit's browse button
    QPushButton* Doit = nullptr;
    QListWidget* filelist = nullptr;

    QStringList FileNames() const;

    void addfilesClick();
    void FormDropFiles(const QStringList& fileNames);
    void clearClick();
    void DirectoryButtonClick();
    // A file that fails to load or to write is listed in the summary; the run goes on.
    void DoitClick();
    void FormCreate() {}

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Loads one file and saves its windows; returns the file's error text (empty: done).
    // used: the names written in this run and the run's sources, never overwritten.
    QString ConvertFile(const QString& fileName, QSet<QString>& used);
    // Saves every window the file made (those not in before), then deletes the windows.
    void SaveWindows(const QString& fileName, const std::vector<Tbasewin*>& before, QSet<QString>& used);
};

extern TBatchwin* Batchwin;
