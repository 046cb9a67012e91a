/*
 * Implements a flat, single-selection list on top of QTreeWidget, with each row a top-level item
 * and column widths, alignment and editability kept in vectors indexed by column. The delegate
 * paints the cells, creates the editor and remembers it together with its cell, which the list
 * asks for whenever it needs to know what is being edited. Every edit ends in closeEditor, which
 * reports the cell that was left. A drag runs from startDrag to dropEvent, which leaves the actual
 * move to MoveRow. Selection and current cell are handled separately: the selection is what
 * ListIndex reports.
 */
#include "windows/ListBox.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

// The coordinates count from the cell's own corner: in a cell at 40, 18 a fill at 2, 1 starts at
// 42, 19.
void CellGraphics::FillRect(int x, int y, int width, int height)
{
    mPainter.fillRect(QRect(mCell.x() + x, mCell.y() + y, width, height), mFore);
}

// Paints the cells over the background their list asks for, and makes and watches the one cell
// editor: the list's key handler sees every key typed into it first.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListBox &list) : QStyledItemDelegate(&list), mList(list) {}

    // Every row is flagged editable, so this is where a column's permission takes effect: without
    // an editor Qt does not start editing. The editor and its cell are remembered in mutable
    // members because Qt declares this method const.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        const int column = index.column();
        if (column < 0 || column >= int(mList.mEditable.size()) || !mList.mEditable[column])
            return nullptr;
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAlignment(mList.mAlignment[column]);
        mEditor = editor;
        mIndex = index;
        return editor;
    }

    // The handler's answer decides what follows: true means the cell is finished and Qt draws
    // neither text nor selection, false lets Qt draw over what the handler painted. The painter is
    // saved around the call so the handler's settings do not leak into other cells.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (mList.CellBackgroundPaint) {
            painter->save();
            CellGraphics g(*painter, option.rect);
            const bool painted = mList.CellBackgroundPaint(g, index.row(), index.column());
            painter->restore();
            if (painted)
                return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget *Editor() const { return mEditor; }
    QPersistentModelIndex EditorIndex() const { return mEditor ? mIndex : QPersistentModelIndex(); }
    // Ignores an editor other than the remembered one, so closing an old editor does not lose
    // track of one opened in the meantime.
    void Forget(const QWidget *editor)
    {
        if (mEditor == editor) {
            mEditor = nullptr;
            mIndex = QPersistentModelIndex();
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() >= 0 && index.column() < int(mList.mAlignment.size()))
            option->displayAlignment = mList.mAlignment[index.column()];
    }

    // Qt installs the delegate as the editor's event filter. A true from the handler swallows the
    // key; otherwise Qt goes on with its own treatment, such as Tab moving on or Escape
    // cancelling.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && object == mEditor && mIndex.isValid() && mList.CellKeyDown) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Shift-Tab types a Tab as well; keys without a character (arrows, F2) are not raised.
            const QString text = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                                     ? QStringLiteral("\t")
                                     : key->text();
            if (!text.isEmpty() && mList.CellKeyDown(mIndex.row(), mIndex.column(), text))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ListBox &mList;
    mutable QPointer<QWidget> mEditor;
    mutable QPersistentModelIndex mIndex;
};

namespace {

// A row of the list: selectable, editable, draggable, never a drop target itself (rows are dropped
// between rows), and ordered by the sort column's text, ignoring letter case.
class Row : public QTreeWidgetItem
{
public:
    explicit Row(int columns) : QTreeWidgetItem(UserType)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                 Qt::ItemNeverHasChildren);
        for (int c = 0; c < columns; ++c)
            setText(c, QString());
    }

    // Compares text and not numbers, so "10" comes before "9" in ascending order.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

// The columns start with equal whole percentages, 33 each for three; qMax keeps a list without
// columns from dividing by zero. The delegate is a child of the list and is deleted with it.
ListBox::ListBox(int columnCount, QWidget *parent)
    : QTreeWidget(parent), mDelegate(new CellDelegate(*this)),
      mWidths(columnCount, 100 / qMax(1, columnCount)), mEditable(columnCount, false),
      mAlignment(columnCount, Qt::AlignLeft | Qt::AlignVCenter)
{
    setColumnCount(columnCount);
    setItemDelegate(mDelegate);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    // The root accepts drops while the rows refuse them, which is what limits a drop to the places
    // between rows.
    invisibleRootItem()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);

    QHeaderView *heading = header();
    heading->setSectionsMovable(false);
    heading->setStretchLastSection(false);
    // Fixed sections without a stretched last one leave the widths entirely to ApplyColumnWidths.
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setSectionsClickable(true);
    connect(heading, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
}

ListBox::~ListBox() = default;

QTreeWidgetItem *ListBox::NewRow() const
{
    return new Row(columnCount());
}

void ListBox::AddRow(const QString &text)
{
    QTreeWidgetItem *row = NewRow();
    row->setText(0, text);
    addTopLevelItem(row);
}

void ListBox::RemoveRow(int row)
{
    if (row < 0 || row >= ListCount())
        return;
    // Qt makes the row after a removed current row the current one, and in single selection it
    // selects it too; here a removed row takes its selection with it and leaves none.
    if (currentIndex().isValid() && currentIndex().row() == row)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // Taking the item out hands its ownership over, so it has to be deleted here.
    delete takeTopLevelItem(row);
}

void ListBox::DeleteAllRows()
{
    clear();
}

// A row outside the list gives an empty text; the setter below ignores such a row.
QString ListBox::Cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void ListBox::Cell(int row, int column, const QString &text)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setText(column, text);
}

// Asks for the selected row and not the current one, because the two can differ: EditCell makes a
// cell current without selecting its row. The result is -1 when nothing is selected.
int ListBox::ListIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// A row outside the list, -1 for instance, clears the selection.
void ListBox::ListIndex(int row)
{
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListBox::SelCount() const
{
    return int(selectionModel()->selectedRows().size());
}

bool ListBox::Selected(int row) const
{
    return row >= 0 && row < ListCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

void ListBox::ColumnEditable(int column, bool editable)
{
    if (column >= 0 && column < int(mEditable.size()))
        mEditable[column] = editable;
}

void ListBox::ColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < int(mAlignment.size())) {
        mAlignment[column] = alignment | Qt::AlignVCenter;
        viewport()->update();
    }
}

// Missing percentages count as 0 and surplus ones are dropped, so ApplyColumnWidths can index
// every column.
void ListBox::ColumnWidths(const std::vector<int> &percents)
{
    mWidths = percents;
    mWidths.resize(columnCount(), 0);
    ApplyColumnWidths();
}

void ListBox::ApplyColumnWidths()
{
    // The last column takes what the others leave, so together they fill the list exactly.
    const int total = viewport()->width();
    int used = 0;
    for (int c = 0; c < columnCount(); ++c) {
        // Whole-number division rounds down and the last column absorbs the loss: 305 pixels at
        // 33, 33 and 34 percent give 100, 100 and 105.
        const int width = c + 1 == columnCount() ? total - used : total * mWidths[c] / 100;
        header()->resizeSection(c, width);
        used += width;
    }
}

bool ListBox::viewportEvent(QEvent *event)
{
    // The viewport narrows when the vertical scroll bar appears: the columns follow it.
    if (event->type() == QEvent::Resize)
        ApplyColumnWidths();
    return QTreeWidget::viewportEvent(event);
}

// At most one editor is open. A call for the cell already being edited only returns the focus to
// it, keeping what was typed; for another cell the open editor's text is stored first, and
// CellLostFocus is raised before the new editor appears.
void ListBox::EditCell(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return;
    if (QWidget *open = mDelegate->Editor()) {
        if (mDelegate->EditorIndex() == index) {
            open->setFocus();
            return;
        }
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::NoHint);
    }
    // NoUpdate makes the cell current without changing which row is selected.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    // There is no editor when the column is not editable.
    if (QWidget *editor = mDelegate->Editor())
        editor->setFocus();
}

// Gives -1 when no cell is edited, and also when the edited row has been removed, since the
// persistent index then turns invalid.
int ListBox::EditedRow() const
{
    const QPersistentModelIndex index = mDelegate->EditorIndex();
    return index.isValid() ? index.row() : -1;
}

int ListBox::EditedColumn() const
{
    const QPersistentModelIndex index = mDelegate->EditorIndex();
    return index.isValid() ? index.column() : -1;
}

QWidget *ListBox::CellEditor() const
{
    return mDelegate->EditorIndex().isValid() ? mDelegate->Editor() : nullptr;
}

void ListBox::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Read before Qt closes the editor, because a hint such as moving to the next cell can open
    // another editor during that call and replace the remembered cell.
    const QPersistentModelIndex index =
        editor == mDelegate->Editor() ? mDelegate->EditorIndex() : QPersistentModelIndex();
    QTreeWidget::closeEditor(editor, hint);
    // Qt deletes the widget only later, so it is forgotten explicitly; a handler of CellLostFocus
    // then no longer finds the closed editor as the open one.
    mDelegate->Forget(editor);
    if (index.isValid() && CellLostFocus)
        CellLostFocus(index.row(), index.column());
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    // Without an event the request comes from code and not from the user, and it passes unchanged.
    if (!event)
        return command;
    // The user cannot clear the selection: a click beside the rows would, and so would Ctrl with a
    // click or Space on the selected row.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const auto clearing =
        QItemSelectionModel::Deselect | QItemSelectionModel::Toggle | QItemSelectionModel::Clear;
    // A command that clears and selects in one step passes, since it ends with a selected row; one
    // that only clears, toggles or deselects is turned into no change.
    if (!(command & QItemSelectionModel::Select) && (command & clearing))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBox::SortByColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    // Worked out before mSortColumn is overwritten, because it compares with the previous column:
    // the same column again turns ascending into descending, another column starts ascending.
    mSortOrder =
        column == mSortColumn && mSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    mSortColumn = column;
    header()->setSortIndicatorShown(true);
    // Sorted once: rows added, edited or dragged later stay where they are put.
    sortItems(column, mSortOrder);
}

// Returns the position to insert before, from 0 to ListCount. Over row 2 the upper half gives 2
// and the lower half 3; below the last row it is the end of the list.
int ListBox::DropRow(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return ListCount();
    return pos.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
}

// The position to is counted with the row still in its old place, so a move downwards loses one:
// from 1 to 4 ends at row 3. From 1 to 1 or to 2 moves nothing and only selects the row.
void ListBox::MoveRow(int from, int to)
{
    const int count = ListCount();
    if (from < 0 || from >= count || to < 0 || to > count)
        return;
    const int target = to > from ? to - 1 : to;
    if (target != from) {
        // The open editor is stored and closed first, because taking its row out would end the
        // edit.
        if (QWidget *open = CellEditor()) {
            commitData(open);
            closeEditor(open, QAbstractItemDelegate::NoHint);
        }
        // Without a current row, Qt does not pass the selection to a neighbour when the row is
        // taken out.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        QTreeWidgetItem *row = takeTopLevelItem(from);
        insertTopLevelItem(target, row);
    }
    ListIndex(target);
}

// Replaces Qt's own version, which removes the selected rows after a completed move and would
// delete the row MoveRow has just placed.
void ListBox::startDrag(Qt::DropActions)
{
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(cells));
    // The row moves in dropEvent; nothing is removed when the drag ends.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void ListBox::dropEvent(QDropEvent *event)
{
    // Only rows of this list are dropped here.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The dragged row is the selected one, so the dropped data is not read. With nothing selected,
    // ListIndex gives -1 and MoveRow does nothing.
    MoveRow(ListIndex(), DropRow(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Qt's dropEvent is not called, so its tidying up is done here: scrolling at the edges stops,
    // the dragging state ends and the repaint clears the drop indicator.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
}
