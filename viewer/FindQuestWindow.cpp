/*
 * The Find Quest window: a search box, an island choice, a count line and a list of matches, fed
 * by a live quest index. Each change of the box text or of the island runs search(). search()
 * stores the query and island in state_, lets finder::updateResults refill state_.results and the
 * count line, then resets the list model, which reads those matches by reference. The delegate
 * draws each match in two lines with its matched words marked. Enter or a double click emits
 * questChosen with a copy of a match, a change of the index runs a new search, and closing the
 * main window closes this one.
 */
#include "viewer/FindQuestWindow.h"

#include "finder/LiveQuestIndex.h"
#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/SecondaryWindow.h"
#include "forms/Widgets.h"
#include "viewer/Themes.h"
#include "viewer/ViewerState.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace viewer {

const QString kFindQuestCaption = QStringLiteral("Kestrune : Find Quest");

// The results as the list shows them; the rows are the finder state's matches.
class FoundQuestsModel : public QAbstractListModel {
public:
    // The model keeps a reference, not a copy, so the vector must outlive it, and whoever replaces
    // the vector's contents must call refresh() before the view reads rows again.
    FoundQuestsModel(const std::vector<finder::Match>& matches, QObject* parent)
        : QAbstractListModel(parent), matches_(matches) {}

    // The matches have been replaced.
    void refresh() {
        // Nothing happens between the two calls because the vector has already changed; the reset
        // only makes views drop every row and ask rowCount and data afresh.
        beginResetModel();
        endResetModel();
    }
    // No bounds check: row must lie in 0..size-1, as rowCount() gives it.
    const finder::Match& match(int row) const { return matches_[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: only the invisible root has rows.
        return parent.isValid() ? 0 : int(matches_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // A row past the end, for example one still held by a view during a reset, yields an empty
        // value instead of reading outside the vector.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const finder::Match& m = match(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // What the row shows, read in one go: name, island, the line that matched.
            return m.lineText.isEmpty() ? m.name + QStringLiteral(", ") + m.where()
                                        : m.name + QStringLiteral(", ") + m.where() +
                                              QStringLiteral(": ") + m.lineText;
        // No tooltip when no line matched, so hovering over a name-only match shows nothing.
        case Qt::ToolTipRole:
            return m.lineText.isEmpty() ? QVariant() : QVariant(m.lineText);
        default:
            return {};
        }
    }

private:
    const std::vector<finder::Match>& matches_;
};

namespace {

// Draws a result in two lines: the quest's name in bold with its island or "Custom Quest", then
// the line that matched with the matching words in bold and underlined, moved along when a long
// line would hide its first match.
class FoundQuestDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Two lines, bold over plain, plus 8 pixels: 3 above and 3 below from the padding in paint(),
    // and 2 between the lines.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        QFont bold = option.font;
        bold.setBold(true);
        return {option.rect.width(),
                QFontMetrics(bold).height() + QFontMetrics(option.font).height() + 8};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The text is cleared so the style paints only the background, selection and focus; both
        // text lines are drawn by hand below.
        opt.text.clear();
        const QWidget* view = opt.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);

        // Holds only while this delegate is set on a view whose model is a FoundQuestsModel.
        const auto* model = static_cast<const FoundQuestsModel*>(index.model());
        const finder::Match& match = model->match(index.row());
        // The inactive group is used when the window lacks focus, so selected text keeps the
        // colour that suits the highlight the style drew.
        const QPalette::ColorGroup group =
            opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const bool selected = opt.state & QStyle::State_Selected;
        const QColor ink =
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);

        const QRect area = opt.rect.adjusted(4, 3, -4, -3);
        QFont bold = opt.font;
        bold.setBold(true);
        const QFontMetrics plainMetrics(opt.font);
        const QFontMetrics boldMetrics(bold);

        painter->save();
        painter->setClipRect(area);
        painter->setPen(ink);
        // The name may take the whole width; the island part then gets whatever is left to the
        // right of it, and may elide to nothing.
        const QString name = boldMetrics.elidedText(match.name, Qt::ElideRight, area.width());
        painter->setFont(bold);
        painter->drawText(QRect(area.left(), area.top(), area.width(), boldMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        const int whereLeft = area.left() + boldMetrics.horizontalAdvance(name);
        const QString where = plainMetrics.elidedText(QStringLiteral(" \u2014 ") + match.where(),
                                                      Qt::ElideRight, area.right() - whereLeft);
        painter->setFont(opt.font);
        painter->drawText(
            QRect(whereLeft, area.top(), area.right() - whereLeft, boldMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, where);
        // The matched line starts 2 pixels below the bold line, the gap counted in sizeHint.
        drawLine(painter, match,
                 QRect(area.left(), area.top() + boldMetrics.height() + 2, area.width(),
                       plainMetrics.height()),
                 opt.font);
        painter->restore();
    }

private:
    static void drawLine(QPainter* painter, const finder::Match& match, const QRect& rect,
                         const QFont& font) {
        QString text = match.lineText;
        QList<finder::TextRange> marks = match.marks;
        // A first match past the right edge: the line is shown from a little before it.
        if (!marks.isEmpty()) {
            const finder::TextRange& first = marks.front();
            const QFontMetrics metrics(font);
            // Example: first mark at 80, length 5, too far right. cut starts at 68; a blank at 60
            // lies within 30 characters of the mark, so cut becomes 61. The text becomes the
            // ellipsis plus text from 61, and the mark moves to 80 + 1 - 61 = 20.
            if (metrics.horizontalAdvance(text.left(first.start + first.length)) > rect.width()) {
                // From the beginning of a word a dozen characters or so before it.
                qsizetype cut = std::max<qsizetype>(0, first.start - 12);
                const qsizetype blank = cut > 0 ? text.lastIndexOf(u' ', cut) : -1;
                // A blank more than 30 characters before the match is not used, so the cut stays
                // 12 characters before it even in mid-word.
                if (blank >= 0 && blank + 1 >= first.start - 30)
                    cut = blank + 1;
                // Stepping back keeps a surrogate pair whole instead of starting the shown text
                // with half a character.
                if (cut > 0 && text.at(cut).isLowSurrogate())
                    --cut;
                text = QStringLiteral("\u2026") + text.mid(cut);
                // Every mark moves by the same amount. Marks that now start before 0 fell in the
                // cut-off part and are dropped below.
                for (finder::TextRange& mark : marks)
                    mark.start += 1 - cut;
            }
        }
        QTextCharFormat marked;
        marked.setFontWeight(QFont::Bold);
        marked.setFontUnderline(true);
        QList<QTextLayout::FormatRange> formats;
        for (const finder::TextRange& mark : marks)
            if (mark.start >= 0)
                formats.append({int(mark.start), int(mark.length), marked});
        QTextLayout layout(text, font);
        QTextOption option;
        // One unwrapped line as wide as the rect; the painter's clip rect hides anything past the
        // right edge.
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(rect.width());
        layout.endLayout();
        layout.draw(painter, rect.topLeft());
    }
};

// Labels of this window are 255 high in 9-point sans serif; only position and width vary.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width) {
    return forms::makeLabel(parent, name, text, left, top, width, 255, forms::sansSerif(9));
}

} // namespace

// The window has no parent, so it is a separate top-level window; the event filter on the main
// window is what ties its lifetime to that window.
FindQuestWindow::FindQuestWindow(const ViewerState& main, finder::LiveQuestIndex* index,
                                 const std::vector<finder::OfficialQuest>& official,
                                 QWidget* mainWindow)
    : QWidget(nullptr), index_(index), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmFindQuest"));
    setWindowTitle(kFindQuestCaption);
    forms::setUpSecondaryWindow(this);
    forms::fixClientSize(this, 8400, 6840);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    // Controls must exist before takeLook styles them, and before indexChanged runs the first
    // search through them.
    buildControls(official);
    takeLook(main);

    // Escape closes the window from any of its controls, as every secondary window.

    // The finder acts on the main window, so it does not outlive it.
    if (mainWindow)
        mainWindow->installEventFilter(this);
    // Without an index nothing is connected, and state_.index stays null for every search.
    if (index)
        connect(index, &finder::LiveQuestIndex::changed, this, &FindQuestWindow::indexChanged);
    indexChanged();
}

void FindQuestWindow::buildControls(const std::vector<finder::OfficialQuest>& official) {
    QLabel* findLabel = makeLabel(this, "lblFind", QStringLiteral("Find:"), 120, 165, 555);
    findBox_ = forms::makeTextBox(this, "txtFind", QStringLiteral("Find"), 690, 120, 4380, 315);
    findBox_->setFont(forms::sansSerif(9));
    findBox_->setPlaceholderText(QStringLiteral("name, giver, item, place or \"a phrase\""));
    findLabel->setBuddy(findBox_);

    QLabel* islandLabel = makeLabel(this, "lblIsland", QStringLiteral("Island:"), 5190, 165, 660);
    islandChoice_ = forms::makeControl<QComboBox>(this, "cboIsland", QStringLiteral("Island"), 5865,
                                                  120, 2415, 315);
    islandChoice_->setFont(forms::sansSerif(9));
    // choices_ runs in step with the combo's items: item i selects choices_[i]. The signal is
    // connected only after filling, so adding items starts no search before model_ exists.
    for (const finder::IslandChoiceItem& item : finder::islandChoices(official)) {
        islandChoice_->addItem(item.label);
        choices_.push_back(item.choice);
    }
    islandLabel->setBuddy(islandChoice_);

    // Shows the reading text until the first search replaces it with the count.
    countLabel_ = makeLabel(this, "lblCount", finder::FinderTexts::Reading, 120, 540, 8160);

    results_ = forms::makeControl<QListView>(this, "lstResults", QStringLiteral("Quests found"),
                                             120, 840, 8160, 5880);
    results_->setFont(forms::sansSerif(9));
    model_ = new FoundQuestsModel(state_.results, results_);
    results_->setModel(model_);
    results_->setItemDelegate(new FoundQuestDelegate(results_));
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row has the same sizeHint, so the view can skip measuring each row.
    results_->setUniformItemSizes(true);
    forms::setBackColor(results_, forms::SystemColor::WindowBackground);
    forms::setForeColor(results_, forms::SystemColor::WindowText);

    connect(findBox_, &QLineEdit::textChanged, this, &FindQuestWindow::search);
    // The slot ignores the new index; search() reads the combo itself.
    connect(islandChoice_, &QComboBox::currentIndexChanged, this, &FindQuestWindow::search);
    // The clicked row is made current first because openCurrentResult opens the current row.
    connect(results_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        results_->setCurrentIndex(index);
        openCurrentResult();
    });
    // The filter gives Enter and the arrow keys their meaning in the box and the list.
    findBox_->installEventFilter(this);
    results_->installEventFilter(this);

    setTabOrder(findBox_, islandChoice_);
    setTabOrder(islandChoice_, results_);
    findBox_->setFocus();
}

void FindQuestWindow::takeLook(const ViewerState& main) {
    // The inverse look of the chosen theme while the inverse choice is on, and the game's
    // typeface while it is applied: on the two boxes the user types in and reads.
    for (QWidget* box : {static_cast<QWidget*>(findBox_), static_cast<QWidget*>(results_)})
        takeMainLook(box, main);
}

void FindQuestWindow::indexChanged() {
    // The pointer is fetched again on each change rather than kept from construction.
    state_.index = index_ ? index_->index() : nullptr;
    search();
}

void FindQuestWindow::search() {
    // The result the user stands on stays selected when it is still found.
    const QModelIndex current = results_->currentIndex();
    QString currentName;
    bool currentCustom = false;
    // Read before updateResults replaces the vector that model_ points into; afterwards the old
    // row would show a different match.
    if (current.isValid()) {
        currentName = model_->match(current.row()).name;
        currentCustom = model_->match(current.row()).custom;
    }

    state_.query = findBox_->text();
    const int choice = islandChoice_->currentIndex();
    // An empty combo reports -1, which falls back to every island.
    state_.island = choice >= 0 ? choices_[size_t(choice)] : finder::IslandChoice::all();
    // The callback gets the count text: it shows state_.countLine, tells screen readers the label
    // changed, and passes the text on through countAnnounced.
    finder::updateResults(state_, [this](const QString& text) {
        showCount();
        // Said to a screen reader as it changes: the count is what tells a blind user that
        // the typing found something.
        QAccessibleEvent changed(countLabel_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        emit countAnnounced(text);
    });
    // Must follow updateResults: the view learns of the new rows only through this reset.
    model_->refresh();

    // Both name and custom flag must agree, so an official quest and a custom one of the same name
    // are told apart. When none agrees, nothing is current after the reset.
    if (!currentName.isEmpty()) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            const finder::Match& match = model_->match(row);
            if (match.name == currentName && match.custom == currentCustom) {
                results_->setCurrentIndex(model_->index(row));
                break;
            }
        }
    }
}

void FindQuestWindow::showCount() {
    // The same line goes to the label, its accessible name and the list's description, so a screen
    // reader hears it from either control.
    countLabel_->setText(state_.countLine);
    countLabel_->setAccessibleName(state_.countLine);
    results_->setAccessibleDescription(state_.countLine);
}

void FindQuestWindow::openCurrentResult() {
    if (state_.results.empty())
        return;
    const QModelIndex current = results_->currentIndex();
    // With nothing current, Enter in the search box opens the first row.
    const int row = current.isValid() ? current.row() : 0;
    // Copies: loading may show a message, and the results may change while it is open.
    const finder::Match match = state_.results[size_t(row)];
    const QString query = state_.query;
    emit questChosen(match, query);
}

bool FindQuestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_ && event->type() == QEvent::Close) {
        close();
        // Returning false lets the main window still receive its own close event.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked so keypad Enter and arrows count as plain keys; any other modifier
    // leaves the key to the control.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (watched == findBox_) {
        if (enter) {
            openCurrentResult();
            return true;
        }
        // Down (or Page Down) moves into the results, onto the result last stood on or the
        // first.
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) &&
            model_->rowCount() > 0) {
            if (!results_->currentIndex().isValid())
                results_->setCurrentIndex(model_->index(0));
            results_->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (watched == results_) {
        if (enter) {
            openCurrentResult();
            return true;
        }
        // Up from the first result goes back to the search box.
        if (key->key() == Qt::Key_Up &&
            (!results_->currentIndex().isValid() || results_->currentIndex().row() == 0)) {
            findBox_->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    // Every other key goes on to the control that was typed in.
    return false;
}

} // namespace viewer
