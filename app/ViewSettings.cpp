/*
 * Keeps the viewer's choices in the user's native settings store. Each method opens its own
 * QSettings on the same organisation and application, so nothing is cached here and a read sees
 * what an earlier call wrote. Modes are stored by name and parsed on reading, with a default when
 * the text is not recognised. Hidden layers are stored per drawing, in a group derived from its
 * path.
 */
#include "app/ViewSettings.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QVariant>

namespace {

const QString kMarkersKey = QStringLiteral("View/Markers");
const QString kPrintColoursKey = QStringLiteral("Print/Colours");
const QString kPrintMarkersKey = QStringLiteral("Print/MarkersAndAxes");

// A path may hold any byte and be of any length: the key is a digest of it, and the
// path itself is kept beside the list for whoever reads the file.
QString LayerGroup(const std::string& path) {
  // Slashes in a raw path would also split the key into nested groups; the hex digest is 40 plain
  // characters whatever the path.
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(path), QCryptographicHash::Sha1);
  return QStringLiteral("Hidden Layers/") + QString::fromLatin1(digest.toHex());
}

}  // namespace

MarkerMode CViewSettings::Markers() const {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  MarkerMode mode = MarkerMode::All;
  // Setting All again on failure keeps the result independent of what the parser left in mode.
  if (!ParseMarkerMode(s.value(kMarkersKey).toString().toStdString(), &mode))
    mode = MarkerMode::All;
  return mode;
}

void CViewSettings::SetMarkers(MarkerMode mode) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  s.setValue(kMarkersKey, QString::fromLatin1(MarkerModeName(mode)));
}

PaperColours CViewSettings::PrintColours() const {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  PaperColours colours = PaperColours::Paper;
  if (!ParsePaperColours(s.value(kPrintColoursKey).toString().toStdString(), &colours))
    colours = PaperColours::Paper;
  return colours;
}

void CViewSettings::SetPrintColours(PaperColours colours) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  // The name written here must be one ParsePaperColours accepts; if a name changes, values stored
  // under the old one read back as Paper.
  s.setValue(kPrintColoursKey, QString::fromLatin1(PaperColoursName(colours)));
}

bool CViewSettings::PrintMarkers() const {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  return s.value(kPrintMarkersKey, false).toBool();
}

void CViewSettings::SetPrintMarkers(bool on) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  s.setValue(kPrintMarkersKey, on);
}

// The panel's string is part of the key, so reading and writing must use the same one. A panel
// never stored counts as not shown.
bool CViewSettings::PanelShown(const QString& panel) const {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  return s.value(QStringLiteral("Panels/") + panel, false).toBool();
}

void CViewSettings::SetPanelShown(const QString& panel, bool shown) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  s.setValue(QStringLiteral("Panels/") + panel, shown);
}

std::set<std::string> CViewSettings::HiddenLayers(const std::string& path) const {
  std::set<std::string> hidden;
  // Without a path there is nothing to key the layers by, so nothing is read, and SetHiddenLayers
  // likewise stores nothing.
  if (path.empty()) return hidden;
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  const QString group = LayerGroup(path);
  // A digest that another path shares (never seen in practice) must not hide layers.
  if (s.value(group + QStringLiteral("/path")).toByteArray() != QByteArray::fromStdString(path))
    return hidden;
  // Names travel as raw bytes in both directions, so a layer name that is not valid UTF-8 still
  // compares equal after a round trip.
  for (const QVariant& v : s.value(group + QStringLiteral("/layers")).toList())
    hidden.insert(v.toByteArray().toStdString());
  return hidden;
}

// Replaces the drawing's stored set as a whole; it does not merge, so the caller passes every
// layer that is to stay hidden.
void CViewSettings::SetHiddenLayers(const std::string& path,
                                    const std::set<std::string, std::less<>>& hidden) {
  if (path.empty()) return;
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  const QString group = LayerGroup(path);
  if (hidden.empty()) {
    // Dropping the whole group, path included, keeps drawings with nothing hidden from piling up
    // in the store. HiddenLayers then finds no matching path and returns an empty set.
    s.remove(group);
    return;
  }
  QVariantList names;
  for (const std::string& n : hidden) names.append(QByteArray::fromStdString(n));
  // HiddenLayers compares this path before it reads the list, so a list stored without it would be
  // ignored.
  s.setValue(group + QStringLiteral("/path"), QByteArray::fromStdString(path));
  s.setValue(group + QStringLiteral("/layers"), names);
}
