/*
 * Shows the flame onsets found in a video and lets the user take one for the alignment.
 * searching() empties the panel, show_problem() does the same and leaves a message, and
 * show_found() fills the list and picks a row. A change of row ends in choose(), which sets
 * current and redraws the picture and texts from found, found_pictures and matched. The buttons
 * only emit signals with the chosen onset; the panel itself aligns nothing.
 */
#include "studio/onsetpanel.h"

#include "job/sync.h"
#include "studio/playertime.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

OnsetPanel::OnsetPanel(QWidget *parent) : QGroupBox(tr("自动对齐"), parent)
{
    setObjectName(QStringLiteral("onset_panel"));
    // In one row under the video: the frame, what it is, the buttons, the onsets found.
    auto *layout = new QHBoxLayout(this);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("onset_picture"));
    picture->setFixedSize(128, 72);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(picture);
    auto *words = new QVBoxLayout();
    state = new QLabel(this);
    state->setObjectName(QStringLiteral("onset_state"));
    state->setWordWrap(true);
    words->addWidget(state);
    pair = new QLabel(this);
    pair->setObjectName(QStringLiteral("onset_pair"));
    QFont large = pair->font();
    large.setBold(true);
    pair->setFont(large);
    words->addWidget(pair);
    facts = new QLabel(this);
    facts->setObjectName(QStringLiteral("onset_facts"));
    facts->setWordWrap(true);
    words->addWidget(facts);
    words->addStretch(1);
    layout->addLayout(words, 2);
    auto *buttons = new QVBoxLayout();
    accept = new QPushButton(tr("采用此对齐"), this);
    accept->setObjectName(QStringLiteral("onset_accept"));
    accept->setToolTip(tr("把这一帧对齐到旁边的数据时间"));
    go = new QPushButton(tr("转到此帧"), this);
    go->setObjectName(QStringLiteral("onset_go"));
    buttons->addWidget(accept);
    buttons->addWidget(go);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    others = new QListWidget(this);
    others->setObjectName(QStringLiteral("onset_candidates"));
    others->setToolTip(tr("找到的所有起火时刻；选一个可改用它"));
    // As tall as the picture, so a long list scrolls instead of making the row taller.
    others->setFixedHeight(picture->height());
    others->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(others, 1);
    // Sends the chosen onset's own video time with the match's data time, so taking another onset
    // than the suggested one pairs that frame with the same data time.
    connect(accept, &QPushButton::clicked, this, [this] {
        if (current >= 0 && matched)
            emit accepted(found[static_cast<size_t>(current)].frame, found[static_cast<size_t>(current)].time,
                          matched->data.time);
    });
    connect(go, &QPushButton::clicked, this, [this] {
        if (current >= 0)
            emit frame_wanted(found[static_cast<size_t>(current)].frame);
    });
    connect(others, &QListWidget::currentRowChanged, this, &OnsetPanel::choose);
    searching(0);
}

void OnsetPanel::searching(double share)
{
    state->setText(tr("正在视频中查找火焰… %1%").arg(static_cast<int>(share * 100)));
    // Emptied before the list: others->clear() can emit currentRowChanged, and choose() checks the
    // row against found, which must be empty by then.
    found.clear();
    found_pictures.clear();
    matched.reset();
    others->clear();
    choose(-1);
    is_looking = true;
}

void OnsetPanel::show_problem(const QString &text)
{
    // searching() clears the last result but also sets its own text and is_looking, so both are
    // set again after it.
    searching(0);
    state->setText(text);
    is_looking = false;
}

void OnsetPanel::show_found(const std::vector<velastra::FlameOnset> &onsets,
                            const std::vector<QImage> &pictures,
                            const std::optional<velastra::OnsetMatch> &match, const QString &refusal)
{
    is_looking = false;
    found = onsets;
    found_pictures = pictures;
    matched = match;
    // Filling the list and setting its row would call choose() through the signal, at times with
    // only some of the rows there; it is called once by hand at the end instead.
    const QSignalBlocker quiet(others);
    others->clear();
    int suggested = -1;
    for (size_t i = 0; i < found.size(); ++i) {
        others->addItem(tr("%1（第 %2 帧，置信度 %3）")
                            .arg(velastra::player_time(found[i].time))
                            .arg(found[i].frame)
                            .arg(QString::number(found[i].confidence, 'f', 2)));
        // The suggested row is found by frame number; it stays -1 with no match, or when the match
        // names no flames or a frame not in the list.
        if (match && match->flames && match->flames->frame == found[i].frame)
            suggested = static_cast<int>(i);
    }
    if (found.empty())
        state->setText(tr("视频中没有找到火焰。"));
    else if (!match)
        state->setText(tr("视频中找到的火焰如下；打开数据文件后给出对齐建议。"));
    else if (match->confident())
        state->setText(tr("建议的对齐："));
    else
        state->setText(tr("没有可靠的对齐建议：%1。可在右边选一个起火时刻采用，或手动对齐。").arg(refusal));
    // The match, or where there is none the first onset, for a look; either is taken only by a click.
    others->setCurrentRow(suggested >= 0 ? suggested : (found.empty() ? -1 : 0));
    // Needed because the blocked list has not told choose() about the row; with no onsets the row
    // is -1 and the details are cleared.
    choose(others->currentRow());
}

void OnsetPanel::choose(int row)
{
    // With 3 onsets rows 0 to 2 are kept, while -1 or 3 become -1, so a current of 0 or more can
    // index found without another check.
    current = row >= 0 && row < static_cast<int>(found.size()) ? row : -1;
    accept->setEnabled(current >= 0 && matched.has_value());
    go->setEnabled(current >= 0);
    if (current < 0) {
        picture->clear();
        pair->clear();
        facts->clear();
        return;
    }
    const velastra::FlameOnset &onset = found[static_cast<size_t>(current)];
    const auto at = static_cast<size_t>(current);
    // There may be fewer pictures than onsets, or a null one; the label then gets an empty pixmap
    // rather than keep the last onset's picture.
    picture->setPixmap(at < found_pictures.size() && !found_pictures[at].isNull()
                           ? QPixmap::fromImage(found_pictures[at].scaled(
                                 picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation))
                           : QPixmap());
    // The frame's video time beside the data time it stands for.
    pair->setText(
        matched ? tr("视频 %1 = 数据 %2 s")
                      .arg(velastra::player_time(onset.time), velastra::seconds_text(matched->data.time))
                : tr("视频 %1").arg(velastra::player_time(onset.time)));
    QString text = tr("第 %1 帧，置信度 %2").arg(onset.frame).arg(QString::number(onset.confidence, 'f', 2));
    if (matched)
        text += tr("；%1").arg(velastra::data_onset_text(matched->data));
    facts->setText(text);
}

QString OnsetPanel::text() const
{
    QStringList lines{state->text(), pair->text(), facts->text()};
    for (int i = 0; i < others->count(); ++i)
        lines << others->item(i)->text();
    return lines.join(QLatin1Char('\n'));
}
