#pragma once

#include "studio/editing.h"

#include <QObject>

#include <functional>

class QMenu;
class QUndoStack;

// Undo and redo of the line-up and the settings (Ctrl+Z, Ctrl+Shift+Z): each change of the fields
// is a step, typing on in one field one step with it. read gives the values as they are; write
// puts them back.
class FieldUndo : public QObject {
    Q_OBJECT

public:
    FieldUndo(std::function<velastra::FieldValues()> read,
              std::function<void(const velastra::FieldValues &)> write, QObject *parent);

    // The fields may have changed: a step where they did.
    void changed();
    // The changes made while one lives are one step (the sync's two fields, say). undo may be null.
    class Step {
    public:
        explicit Step(FieldUndo *undo);
        ~Step();
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;

    private:
        FieldUndo *undo;
    };
    // What the fields hold now is where undoing stops (an opened job, restored work).
    void start_over();
    // Undo and Redo, in menu.
    void add_actions(QMenu *menu);
    QUndoStack *stack() const { return steps; }

private:
    std::function<velastra::FieldValues()> read;
    std::function<void(const velastra::FieldValues &)> write;
    QUndoStack *steps = nullptr;
    velastra::FieldValues last;
    bool applying = false;
    int held = 0; // Steps alive
};
