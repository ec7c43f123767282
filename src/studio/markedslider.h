#pragma once

#include <QSlider>

#include <optional>

// The scrub slider with the range's start and end marks drawn on it, as video editors show in and
// out points: a flag at each mark and the span between them shaded.
class MarkedSlider : public QSlider {
    Q_OBJECT

public:
    explicit MarkedSlider(QWidget *parent);

    // The marks as slider values (frame indexes); unset where there is none.
    void set_marks(std::optional<int> start, std::optional<int> end);
    std::optional<int> start_mark() const { return start; }
    std::optional<int> end_mark() const { return end; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The x of value along the groove, as the style places the handle's centre.
    int position_of(int value) const;

    std::optional<int> start, end;
};
