#pragma once

#include <QColor>
#include <QPersistentModelIndex>
#include <QRect>
#include <QTreeWidget>
#include <functional>
#include <vector>

class QPainter;
class CellDelegate;

// The drawing context of one list cell: coordinates from the cell's top-left corner.
class CellGraphics
{
public:
    CellGraphics(QPainter &painter, const QRect &cell) : mPainter(painter), mCell(cell) {}

    void ForeColor(const QColor &color) { mFore = color; }
    void FillRect(int x, int y, int width, int height);
    int Width() const { return mCell.width(); }
    int Height() const { return mCell.height(); }

private:
    QPainter &mPainter;
    QRect mCell;
    QColor mFore = Qt::black;
};

// A list of rows of text cells with column headings. Rows are counted from 0. At most one row is
// selected, and the user cannot clear the selection (a click outside the rows or a Ctrl-click on
// the selected row leaves it); the program can. A click on a heading sorts the rows by that column
// (ignoring letter case; a second click on the same heading reverses the order), and the user may
// drag a row to a new place; both change only the order of the rows. The columns share the list's
// width in fixed proportions, which the user cannot change.
class ListBox : public QTreeWidget
{
public:
    ListBox(int columnCount, QWidget *parent = nullptr);
    ~ListBox() override;

    // Appends a row whose first cell holds text and whose other cells are empty.
    void AddRow(const QString &text);
    void RemoveRow(int row);
    void DeleteAllRows();
    QString Cell(int row, int column) const;
    void Cell(int row, int column, const QString &text);
    int ListCount() const { return topLevelItemCount(); }
    // The selected row, or -1.
    int ListIndex() const;
    // Selects row alone; -1 selects none.
    void ListIndex(int row);
    int SelCount() const;
    bool Selected(int row) const;

    // Whether the user may edit the cells of column (double-click, a click on a selected row, F2).
    void ColumnEditable(int column, bool editable);
    void ColumnAlignment(int column, Qt::Alignment alignment);
    // Each column's share of the list's width, in percent.
    void ColumnWidths(const std::vector<int> &percents);
    // Opens the cell for editing with the keyboard focus in it; the editing of another cell ends
    // first. The selection does not change.
    void EditCell(int row, int column);
    // The row and column of the cell being edited, each -1 while none is; and its editor.
    int EditedRow() const;
    int EditedColumn() const;
    QWidget *CellEditor() const;

    // Sorts the rows by column, as a click on its heading does.
    void SortByColumn(int column);
    // Where a row dropped at pos (viewport coordinates) goes: before the row under pos when pos
    // lies in its upper half, else after it; at the end below the last row.
    int DropRow(const QPoint &pos) const;
    // Moves row from to stand before the row that was at index to (ListCount() for the end); the
    // moved row is selected.
    void MoveRow(int from, int to);

    // Raised for every key typed while a cell is edited, with the key's text (Tab and Shift-Tab are
    // "\t"); returning true consumes the key. It runs inside the editor's key event: whatever ends
    // the editing or opens a modal dialog belongs after it (a queued call).
    std::function<bool(int row, int column, const QString &key)> CellKeyDown;
    // Raised when the editing of a cell has ended, after its text has been stored.
    std::function<void(int row, int column)> CellLostFocus;
    // Raised to paint the background of each visible cell; returning false lets the list go on to
    // draw the cell as usual over it.
    std::function<bool(CellGraphics &g, int row, int column)> CellBackgroundPaint;

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    bool viewportEvent(QEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class CellDelegate;
    void ApplyColumnWidths();
    QTreeWidgetItem *NewRow() const;

    CellDelegate *mDelegate;
    std::vector<int> mWidths;
    std::vector<bool> mEditable;
    std::vector<Qt::Alignment> mAlignment;
    int mSortColumn = -1;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};
