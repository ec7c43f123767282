/*
 * Keeps undo steps as pairs of whole field snapshots, found by comparing what the fields hold now
 * with the last snapshot. changed() pushes a FieldEdit where the two differ, and undoing or
 * redoing writes a snapshot back through the same callback. The applying flag and the count of
 * live Steps both make changed() return early.
 */
#include "studio/undo.h"

#include <QAction>
#include <QMenu>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

class FieldEdit : public QUndoCommand {
public:
    // keys is worked out from the members, as the parameters have been moved from by then; before
    // and after must therefore stay declared ahead of it.
    FieldEdit(velastra::FieldValues from, velastra::FieldValues to,
              std::function<void(const velastra::FieldValues &)> put) :
        before(std::move(from)),
        after(std::move(to)),
        apply(std::move(put)),
        keys(velastra::changed_keys(before, after))
    {
        setText(velastra::edit_name(keys));
    }

    // QUndoStack offers a command for merging only when both ids are equal and not -1, which is
    // what the cast in mergeWith rests on.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *later = static_cast<const FieldEdit *>(other);
        if (!velastra::edits_merge(keys, later->keys))
            return false;
        // before stays, so typing 1, 12, 123 over an empty field, where the edits merge, is undone
        // to empty in one go.
        after = later->after;
        return true;
    }
    void undo() override { apply(before); }
    void redo() override
    {
        // Pushed once the fields hold it already.
        if (!std::exchange(first, false))
            apply(after);
    }

private:
    velastra::FieldValues before, after;
    std::function<void(const velastra::FieldValues &)> apply;
    QStringList keys;
    bool first = true;
};

} // namespace

FieldUndo::FieldUndo(std::function<velastra::FieldValues()> read_values,
                     std::function<void(const velastra::FieldValues &)> write_values, QObject *parent) :
    QObject(parent), read(std::move(read_values)), write(std::move(write_values)), steps(new QUndoStack(this))
{
    last = read();
}

FieldUndo::Step::Step(FieldUndo *held_undo) : undo(held_undo)
{
    if (undo)
        ++undo->held;
}

FieldUndo::Step::~Step()
{
    // Calls to changed() were ignored while a Step lived, so the last one to go compares once for
    // all of them: two fields set give one command. The FieldUndo must outlive its Steps.
    if (undo && --undo->held == 0)
        undo->changed();
}

void FieldUndo::changed()
{
    if (applying || held > 0)
        return;
    velastra::FieldValues now = read();
    if (velastra::changed_keys(last, now).isEmpty())
        return;
    // write may set off changed() again, and applying keeps that from becoming a new step. last is
    // read back from the fields, so the next comparison starts from what they really took.
    steps->push(new FieldEdit(last, now, [this](const velastra::FieldValues &values) {
        applying = true;
        write(values);
        last = read();
        applying = false;
    }));
    last = std::move(now);
}

void FieldUndo::start_over()
{
    // Call this once the new values are in the fields; values put in afterwards would differ from
    // last and become a step.
    steps->clear();
    last = read();
}

void FieldUndo::add_actions(QMenu *menu)
{
    QAction *undo = steps->createUndoAction(menu, tr("撤销"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = steps->createRedoAction(menu, tr("重做"));
    redo->setObjectName(QStringLiteral("redo"));
    // Ctrl+Shift+Z, and Ctrl+Y as some editors have it.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menu->addAction(undo);
    menu->addAction(redo);
}
