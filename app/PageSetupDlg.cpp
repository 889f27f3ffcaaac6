/*
 * Shows a set of print options in widgets and reads the edited widgets back into a new set. The
 * constructor copies the options into the controls and keeps no reference to them, so a caller
 * that sees Cancel just leaves Options() uncalled. Paper and margins take another path: the
 * platform's page dialog works on the caller's QPrinter, and they are not part of what Options()
 * returns. The printer is borrowed and must outlive the dialog.
 */
#include "app/PageSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CPageSetupDlg::CPageSetupDlg(const CPrintOptions& options, QPrinter* printer, bool unitKnown,
                             QWidget* parent)
    : QDialog(parent), m_printer(printer) {
  setObjectName(QStringLiteral("pageSetup"));
  setWindowTitle(tr("Page Setup"));
  auto* layout = new QVBoxLayout(this);
  m_asWindow = new QRadioButton(tr("&As the window shows it"), this);
  m_asWindow->setObjectName(QStringLiteral("asWindow"));
  m_fit = new QRadioButton(tr("&Fit the drawing to the page"), this);
  m_fit->setObjectName(QStringLiteral("fitToPage"));
  m_scale = new QRadioButton(tr("At &scale  1 :"), this);
  m_scale->setObjectName(QStringLiteral("atScale"));
  m_ratio = new QDoubleSpinBox(this);
  m_ratio->setObjectName(QStringLiteral("scaleRatio"));
  // Range and decimals must be set before the value: a new spin box stops at 99.99 and keeps two
  // decimals, so a ratio of 250 or 0.125 would be altered on the way in. A stored ratio of zero or
  // less opens as 1.
  m_ratio->setRange(0.001, 1000000.0);
  m_ratio->setDecimals(3);
  m_ratio->setValue(options.ratio > 0.0 ? options.ratio : 1.0);
  layout->addWidget(m_asWindow);
  layout->addWidget(m_fit);
  auto* row = new QHBoxLayout;
  row->addWidget(m_scale);
  row->addWidget(m_ratio);
  row->addStretch(1);
  layout->addLayout(row);
  auto* note = new QLabel(unitKnown ? tr("One drawing unit prints at its size in millimetres "
                                         "divided by the scale.")
                                    : tr("The drawing names no unit: a drawing unit is taken "
                                         "as a millimetre."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* coloursRow = new QHBoxLayout;
  auto* coloursLabel = new QLabel(tr("&Colours:"), this);
  m_colours = new QComboBox(this);
  m_colours->setObjectName(QStringLiteral("colours"));
  // In the order of PaperColours.
  m_colours->addItem(tr("As on paper"));
  m_colours->addItem(tr("Black only"));
  m_colours->addItem(tr("As on screen (black background)"));
  // The enum's value serves as the row index here, while Options() maps rows 1 and 2 back by name
  // and takes any other index as Paper. A new colour mode needs both places changed.
  m_colours->setCurrentIndex(static_cast<int>(options.colours));
  coloursLabel->setBuddy(m_colours);
  coloursRow->addWidget(coloursLabel);
  coloursRow->addWidget(m_colours);
  coloursRow->addStretch(1);
  layout->addLayout(coloursRow);
  m_markers = new QCheckBox(tr("Print &markers and axes"), this);
  m_markers->setObjectName(QStringLiteral("markersAndAxes"));
  m_markers->setChecked(options.markersAndAxes);
  layout->addWidget(m_markers);
  auto* paper = new QPushButton(tr("&Paper and Margins..."), this);
  paper->setObjectName(QStringLiteral("paperButton"));
  // Without a printer the button stays disabled, so the click handler below does not run with a
  // null m_printer.
  paper->setEnabled(printer != nullptr);
  layout->addWidget(paper, 0, Qt::AlignLeft);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(paper, &QPushButton::clicked, this, [this] {
    QPageSetupDialog dialog(m_printer, this);
    dialog.exec();
  });
  switch (options.layout) {
    case CPrintOptions::Layout::AsWindow:
      m_asWindow->setChecked(true);
      break;
    case CPrintOptions::Layout::FitToPage:
      m_fit->setChecked(true);
      break;
    case CPrintOptions::Layout::Scale:
      m_scale->setChecked(true);
      break;
  }
  // The toggled connection is made only after the switch has checked a button, so the first
  // enabled state has to be set by hand; later changes follow the signal.
  m_ratio->setEnabled(m_scale->isChecked());
  connect(m_scale, &QRadioButton::toggled, m_ratio, &QWidget::setEnabled);
}

CPrintOptions CPageSetupDlg::Options() const {
  CPrintOptions o;
  o.layout = m_fit->isChecked()     ? CPrintOptions::Layout::FitToPage
             : m_scale->isChecked() ? CPrintOptions::Layout::Scale
                                    : CPrintOptions::Layout::AsWindow;
  // The ratio is returned for every layout, not just Scale, so a number typed earlier is still
  // there when the dialog is next opened with these options.
  o.ratio = m_ratio->value();
  switch (m_colours->currentIndex()) {
    case 1:
      o.colours = PaperColours::Black;
      break;
    case 2:
      o.colours = PaperColours::Screen;
      break;
    default:
      o.colours = PaperColours::Paper;
      break;
  }
  o.markersAndAxes = m_markers->isChecked();
  return o;
}
