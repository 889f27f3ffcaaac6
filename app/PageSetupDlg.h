#pragma once
// File > Page Setup...: how the drawing fills the page (as the window shows it, fitted
// to the page, or at 1 : N), the colours (as on paper, black only, or as on screen on a
// black page), whether markers and axes print, and the paper with its margins through
// the platform's page dialog.
#include <QDialog>

#include "app/ViewPrinter.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QRadioButton;

class CPageSetupDlg : public QDialog {
  Q_OBJECT

 public:
  // unitKnown: the file names its unit (the scale is then in millimetres of paper).
  CPageSetupDlg(const CPrintOptions& options, QPrinter* printer, bool unitKnown,
                QWidget* parent = nullptr);
  CPrintOptions Options() const;

 private:
  QPrinter* m_printer;
  QRadioButton* m_asWindow = nullptr;
  QRadioButton* m_fit = nullptr;
  QRadioButton* m_scale = nullptr;
  QDoubleSpinBox* m_ratio = nullptr;
  QComboBox* m_colours = nullptr;
  QCheckBox* m_markers = nullptr;
};
