/*
 * Builds the import dialog and runs it: a guess rewrites the layout fields, and Apply reads the
 * file with them into the bound image window. The layout lives in the fields themselves, so the
 * guess and Apply each read them afresh. FileBytes, FileName and TargetImage are filled in by
 * LoadHeuristicFile; the guess needs the first, Apply the other two. Apply opens the file anew on
 * each run, so it shows what is on disk at that moment.
 */
#include "formats/heuristic/heuwin.h"
#include "core/werte.h"
#include "windows/windowfunctions.h"
#include "formats/heuristic/codec/heuristic_decode.h"
#include "formats/heuristic/heuristic_load.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

// Set by the constructor when empty and cleared when that same dialog is destroyed; a dialog built
// while it is set does not replace it.
THeuwin* Heuwin = nullptr;

namespace {

template <class T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QSpinBox* SpinEdit(QWidget* parent, const char* name, int lo, int hi, int value)
{
    auto* s = Named(new QSpinBox(parent), name);
    // The range comes first because setValue clips to the current one: under Qt's default maximum
    // of 99, a start value of 128 would become 99.
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

} // namespace

THeuwin::THeuwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Heuwin"));
    setWindowTitle(QStringLiteral("Heuristic Import"));
    resize(249, 168);

    filen = Named(new QLineEdit(this), "filen");
    filen->setReadOnly(true);
    filen->setGeometry(8, 8, 233, 23);

    Label1 = Named(new QLabel(QStringLiteral("Offset:"), this), "Label1");
    Label1->setGeometry(8, 34, 46, 23);
    offset = SpinEdit(this, "offset", 0, kHeuMaxOffset, 0);
    offset->setGeometry(56, 34, 90, 23);
    offsetfix = Named(new QCheckBox(QStringLiteral("Fix Offset"), this), "offsetfix");
    offsetfix->setGeometry(152, 34, 90, 23);

    Label2 = Named(new QLabel(QStringLiteral("Width"), this), "Label2");
    Label2->setGeometry(8, 60, 46, 23);
    xsize = SpinEdit(this, "xsize", kHeuMinSize, kHeuMaxSize, 128);
    xsize->setGeometry(56, 60, 60, 23);
    Label3 = Named(new QLabel(QStringLiteral("Height"), this), "Label3");
    Label3->setGeometry(122, 60, 42, 23);
    ysize = SpinEdit(this, "ysize", kHeuMinSize, kHeuMaxSize, 128);
    ysize->setGeometry(166, 60, 75, 23);

    format = Named(new QComboBox(this), "format");
    // The list index is used directly as a THeuFormat value, so the items must stay in the enum's
    // order.
    format->addItems({QStringLiteral("byte (1 byte)"), QStringLiteral("small int (2 bytes)"),
                      QStringLiteral("integer (4 bytes)"), QStringLiteral("big int (8 bytes)"),
                      QStringLiteral("float (4 bytes)"), QStringLiteral("double (8 bytes)"),
                      QStringLiteral("ASCII")});
    format->setCurrentIndex(hfInteger);
    format->setGeometry(8, 86, 150, 23);
    sizefix = Named(new QCheckBox(QStringLiteral("Fix Size"), this), "sizefix");
    sizefix->setGeometry(164, 86, 80, 23);

    signed_ = Named(new QCheckBox(QStringLiteral("signed"), this), "signed");
    signed_->setGeometry(8, 112, 80, 23);
    endian = Named(new QCheckBox(QStringLiteral("Big Endian"), this), "endian");
    endian->setGeometry(90, 112, 100, 23);

    Guessbtn = Named(new QPushButton(QStringLiteral("Guess Values"), this), "Guessbtn");
    Guessbtn->setGeometry(8, 138, 110, 24);
    applybtn = Named(new QPushButton(QStringLiteral("Apply"), this), "applybtn");
    applybtn->setGeometry(131, 138, 110, 24);
    Guessbtn->setFocus();

    // Button handlers may raise; the report is shown here, never thrown into Qt.
    connect(Guessbtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { GuessbtnClick(); }); });
    connect(applybtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { applybtnClick(); }); });
    connect(offsetfix, &QCheckBox::toggled, this, [this] { offsetfixChange(); });
    connect(sizefix, &QCheckBox::toggled, this, [this] { sizefixChange(); });

    if (!Heuwin) Heuwin = this;
}

THeuwin::~THeuwin()
{
    if (Heuwin == this) Heuwin = nullptr;
}

void THeuwin::GuessbtnClick()
{
    THeuLayout l;
    l.FileBytes = FileBytes;
    l.Offset = offset->value();
    l.Width = xsize->value();
    l.Height = ysize->value();
    l.Format = format->currentIndex();
    l.OffsetFix = offsetfix->isChecked();
    l.SizeFix = sizefix->isChecked();
    // Thrown before any field is written, so a failed guess leaves the dialog as it was.
    // RunGuarded catches it for the button; LoadHeuristicFile calls this directly and lets it pass
    // to its own caller.
    if (!GuessHeuristicLayout(l)) throw EInvalidOp();
    offset->setValue(l.Offset);
    xsize->setValue(l.Width);
    ysize->setValue(l.Height);
    if (l.Format >= 0) format->setCurrentIndex(l.Format);
}

void THeuwin::offsetfixChange()
{
    // Disabling only blocks editing; the guess and Apply still read the value.
    offset->setEnabled(!offsetfix->isChecked());
}

void THeuwin::sizefixChange()
{
    xsize->setEnabled(!sizefix->isChecked());
    ysize->setEnabled(!sizefix->isChecked());
}

int32_t THeuwin::Apply()
{
    TForm2* win = TargetImage.data();
    if (!win || !win->Werte) return rcCantOpen;   // its window was closed for good
    const int32_t w = xsize->value();
    const int32_t h = ysize->value();
    const int32_t fmt = format->currentIndex();
    const bool isSigned = signed_->isChecked();
    const bool bigEndian = endian->isChecked();

    THeuFile file;
    // The result is held until the image has been resized, so even a file that cannot be opened
    // leaves the window at the new dimensions.
    const int32_t rc = file.Open(FileName);
    // Compared before SetSize replaces the old dimensions.
    const bool resized = win->Werte->Width != w || win->Werte->Height != h;
    win->Werte->SetSize(0, 0);
    win->Werte->SetSize(w, h);
    // A new layout shows at its own size, as a reader's window opens; the same one
    // keeps the window as the user sized it.
    if (resized) win->FitToImage();
    else win->FormResize();
    if (rc != 0) return rc;

    const size_t count = size_t(w) * size_t(h);
    // ASCII skips the read but still finishes the window. An empty selection does go through, at
    // one byte per element, and yields zeros.
    if (fmt != hfAscii) {
        // 128 x 128 integers ask for 65536 bytes; when fewer remain after the offset, the block is
        // short and the decoder zeroes the rest.
        const QByteArray block = file.Read(offset->value(), int64_t(count) * HeuristicElementSize(fmt));
        std::vector<double> values(count);
        DecodeHeuristicBlock(reinterpret_cast<const uint8_t*>(block.constData()), size_t(block.size()), fmt,
                             isSigned, bigEndian, values.data(), count);
        const double* v = values.data();
        // Elements are stored row by row: at width 128, pixel (5, 2) takes element 2 x 128 + 5 =
        // 261.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) SetImageValue(win, x, y, *v++);
    }
    FinishWindow(win);
    return 0;
}
