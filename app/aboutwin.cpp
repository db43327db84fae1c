/*
 * Builds a small non-modal dialog: a sunken panel with logo, version line and description above an
 * OK button. The constructor creates the widgets and nests their layouts, and a click on OK closes
 * the dialog through okbuttonClick.
 */
#include "app/aboutwin.h"
#include "app/toolicons.h"
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutwin* Aboutwin = nullptr;

TAboutwin::TAboutwin(QWidget* parent) : QDialog(parent)
{
    // A second dialog leaves the pointer at the first one, which is why the destructor compares
    // before it clears.
    if (!Aboutwin) Aboutwin = this;
    setObjectName(QStringLiteral("Aboutwin"));
    setWindowTitle(QStringLiteral("Aboutwin"));
    setFixedSize(400, 282);
    setModal(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(DrawMilvoLogo(96));
    Image1->setFixedSize(96, 96);

    Version = new QLabel(Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    // font() returns a copy, so the new pixel size takes effect only once it is written back with
    // setFont.
    QFont big = Version->font();
    big.setPixelSize(40);
    Version->setFont(big);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Images, curves and spectra of scanning-probe microscopes, "
                                   "spectrometers and TCSPC/FLIM set-ups."));

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Version, 1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addLayout(top);
    panelLayout->addWidget(Label1, 1);

    okbutton = new QPushButton(QStringLiteral("OK"), this);
    okbutton->setObjectName(QStringLiteral("okbutton"));
    connect(okbutton, &QPushButton::clicked, this, &TAboutwin::okbuttonClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(okbutton, 0, Qt::AlignHCenter);
}

TAboutwin::~TAboutwin()
{
    if (Aboutwin == this) Aboutwin = nullptr;
}

// close() only hides the dialog here, as no delete-on-close attribute is set in the constructor.
void TAboutwin::okbuttonClick() { close(); }
