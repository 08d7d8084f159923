// The zone grid's rows of the reflow oven and wave soldering: filling them
// from a process, the column check before reading, and "上下温区一致".
#include <QCheckBox>
#include <QRadioButton>

#include "process/ui/hv_projecteditor.h"

void TfHVProjectEditor::LoadZoneRows(const QVector<pe::TZoneRowFill> &rows)
{
    for (int i = 0; i < rows.size() && i + 1 < sgTempZones->RowCount(); ++i) {
        const int row = i + 1;
        sgTempZones->ClearRowWithHeld(row, 0);
        sgTempZones->SetCells(0, row, rows[i].name);
        pe::SetCell(sgTempZones, 1, row, rows[i].len);
        pe::SetCell(sgTempZones, 2, row, rows[i].temp1);
        if (rows[i].temp2 && sgTempZones->ColCount() > 3)
            pe::SetCell(sgTempZones, 3, row, *rows[i].temp2);
    }
}

// A grid whose columns do not fit the zone type is rebuilt, and the save
// stops without a message.
bool TfHVProjectEditor::ZoneColumnsFit(int expected)
{
    if (sgTempZones->RowCount() == 0 || sgTempZones->ColCount() == expected)
        return true;
    RefreshZoneGrid();
    return false;
}

void TfHVProjectEditor::ReportGridFailure(const pe::TCellFailure &failure, pe::TEditorGrid *grid)
{
    ReportCellFailure(failure.message, grid, failure.col, failure.row);
}

// With one temperature for both heaters, what the user types into either
// temperature shows in the other; values filled by the program are left.
void TfHVProjectEditor::MirrorZoneTemp(int col, int row)
{
    if (!rbReflowOven->isChecked() || !rbROTZTypeDual->isChecked() || !cbROSameTemp->isChecked() || row < 1 ||
        sgTempZones->ColCount() < 4 || (col != 2 && col != 3))
        return;
    sgTempZones->SetCells(col == 2 ? 3 : 2, row, sgTempZones->Cells(col, row));
}
