// The zones dialog: the project's zones in a list, built-in and the user's own; a user zone's
// name, colour and bounds edited beside the list; the comfort zone shown or not, with its
// activity, clothing, air speed, radiant temperature and humidity limit. Values are shown and
// typed in the window's units. OK checks every field and hands back all the zones at once;
// Cancel leaves the project as it was.
#pragma once

#include <array>
#include <vector>

#include <QDialog>

#include "error_display.h"
#include "project_data.h"
#include "relations.h"
#include "unit_system.h"
#include "zone_drafts.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dewvane {

class ZoneDialog : public QDialog {
    Q_OBJECT
public:
    ZoneDialog(const std::vector<ProjectZone>& zones, UnitSystem units, const Relations& relations,
               QWidget* parent = nullptr);

    // Where a field that cannot be used is reported (the standard error box unless replaced).
    void SetErrorDisplay(ErrorDisplay display) { showError_ = std::move(display); }

    // After OK: the zones as the project keeps them, in the list's order.
    const std::vector<ProjectZone>& Zones() const { return result_; }
    // After OK: what the user should know of the zones accepted (those that hold no state at
    // the project's pressure); empty when there is nothing to say.
    const QString& Notice() const { return notice_; }

    void accept() override;

private:
    enum class Kind { BuiltIn, Comfort, Bounds, Other };
    struct Entry {
        Kind kind = Kind::Bounds;
        ProjectZone original; // as the project held it; empty for a zone added here
        BoundsDraft draft;    // a user zone's fields
    };

    QWidget* BuildZoneEditor();
    QWidget* BuildComfortEditor();
    void FillList();
    QString EntryText(const Entry& entry) const;
    void ShowEntry(int row);
    void ShowComfort();
    void AddZone();
    void RemoveZone();
    void ChooseColour();
    void SetComfortShown(bool shown);
    Entry* Current();
    // Reports a field that cannot be used and puts the cursor in it.
    void Refuse(const DraftProblem& problem, int row);

    UnitSystem units_;
    Relations relations_;
    std::vector<ProjectZone> before_;
    std::vector<Entry> entries_;
    Zone comfortNamed_;        // the comfort zone's name and colour
    ComfortDraft comfort_;     // kept while the comfort zone is hidden, for showing it again
    ComfortZone comfortBefore_;
    std::vector<ProjectZone> result_;
    QString notice_;
    ErrorDisplay showError_;
    bool filling_ = false;

    QListWidget* list_;
    QPushButton* add_;
    QPushButton* remove_;
    QWidget* zoneEditor_;
    QLineEdit* name_;
    QPushButton* colour_;
    std::array<QLineEdit*, kBoundCount> min_{}, max_{};
    QCheckBox* comfortShown_;
    QWidget* comfortEditor_;
    QLineEdit* met_;
    QLineEdit* clo_;
    QLineEdit* airSpeed_;
    QCheckBox* radiantIsDryBulb_;
    QLineEdit* radiant_;
    QLineEdit* maxW_;
};

} // namespace dewvane
