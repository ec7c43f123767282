/*
 * Converts painted pictures into premultiplied 4:2:0 layers once, then blends them onto video
 * planes in integer arithmetic. yuva_overlay does the costly part and notes the runs of columns
 * where something is drawn; compose_rows copies the video two rows at a time and passes each pair
 * to blend_overlay, which visits those runs alone and mixes their samples in blend_samples.
 * composed_picture takes the same path over a whole frame and turns the result back into pixels,
 * while yuv420_frame makes a video frame out of a picture. Blending reads the layers and the video
 * and writes only the output planes.
 */
#include "media/overlayblend.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velastra {

namespace {

// The luma and chroma weights of the colour conversion, wide for the sums they weigh here.
constexpr int64_t kYr = bt601::kYr, kYg = bt601::kYg, kYb = bt601::kYb;
constexpr int64_t kUr = bt601::kUr, kUg = bt601::kUg, kUb = bt601::kUb;
constexpr int64_t kVr = bt601::kVr, kVg = bt601::kVg, kVb = bt601::kVb;
// Columns looked at together when finding where something is drawn.
constexpr int kRunStep = 16;

// Holds a premultiplied sample to 0..65025, what a full sample has at full alpha, so that the cast
// to 16 bits cannot wrap.
inline uint16_t clamp_word(int64_t value)
{
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 255 * 255));
}

// The layer's premultiplied sample plus the share of the frame that shows through, rounded to
// nearest by the 127. A sample of 200 at alpha 128 is stored as 25600; over 100 it gives (25600 +
// 12700 + 127) / 255 = 150.
inline uint8_t mix(int premultiplied, int alpha, int under)
{
    return static_cast<uint8_t>(std::min((premultiplied + (255 - alpha) * under + 127) / 255, 255));
}

// out[i] = mix(premultiplied[i], alpha[i], out[i]) for i < count. With no channel above alpha
// (yuva_overlay sees to it), premultiplied + (255 - alpha) * out + 127 stays below 65535, where
// (t + 1 + (t >> 8)) >> 8 is t / 255 exactly: 16-bit lanes give the plain formula's bytes.
void blend_samples(uint8_t *out, const uint16_t *premultiplied, const uint8_t *alpha, int count)
{
    // i runs on through all the loops: a count of 27 goes as 16, 8 and 3 samples with SSE2, or
    // wholly through the last loop without it.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(127),
                  one = _mm_set1_epi16(1);
    // Eight samples in unsigned 16-bit lanes. mullo keeps the low half of the product, which is
    // all of it: 255 * 255 = 65025 still fits.
    auto eight = [&](__m128i under, __m128i a, __m128i p) {
        __m128i t = _mm_add_epi16(_mm_add_epi16(p, _mm_mullo_epi16(_mm_sub_epi16(full, a), under)), half);
        // The sum from the example at mix, 38427, becomes (38427 + 1 + 150) >> 8 = 150, the same
        // byte as the division gives.
        t = _mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8));
        return _mm_srli_epi16(t, 8);
    };
    for (; i + 16 <= count; i += 16) {
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i *>(out + i));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(alpha + i));
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(premultiplied + i));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(premultiplied + i + 8));
        const __m128i lo = eight(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(a, zero), p0);
        const __m128i hi = eight(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(a, zero), p1);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(lo, hi));
    }
    // Chroma runs are 8 samples long: those too.
    for (; i + 8 <= count; i += 8) {
        const __m128i under = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(out + i));
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(alpha + i));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(premultiplied + i));
        const __m128i mixed = eight(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(a, zero), p);
        // Stores the low 8 bytes alone, so that samples beyond this group keep their values.
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(mixed, zero));
    }
#endif
    for (; i < count; ++i)
        out[i] = mix(premultiplied[i], alpha[i], out[i]);
}

} // namespace

YuvaOverlay yuva_overlay(const QImage &source, QPoint at)
{
    QImage picture = source.format() == QImage::Format_ARGB32_Premultiplied
                         ? source
                         : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    YuvaOverlay o;
    // Shifted to even coordinates: one more column or row of nothing in front where at was odd.
    const int dx = at.x() & 1, dy = at.y() & 1;
    // Even below zero as well: at -3 the lowest bit is 1, so left is -4 and the picture starts one
    // column in.
    o.left = at.x() - dx;
    o.top = at.y() - dy;
    o.width = (picture.width() + dx + 1) & ~1;
    o.height = (picture.height() + dy + 1) & ~1;
    // Comparing sizes also catches odd positions, since a shift always enlarges the size: width 9
    // with dx 1 gives 10, width 10 gives 12.
    if (o.width != picture.width() || o.height != picture.height()) {
        QImage padded(o.width, o.height, QImage::Format_ARGB32_Premultiplied);
        padded.fill(Qt::transparent);
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(padded.scanLine(y + dy) + 4 * dx, picture.constScanLine(y),
                        4 * static_cast<size_t>(picture.width()));
        picture = padded;
    }
    const size_t pixels = static_cast<size_t>(o.width) * static_cast<size_t>(o.height);
    // Zero alpha with zero colour leaves a frame's sample unchanged: (0 + 255 * under + 127) / 255
    // is under. Pixels where nothing is drawn therefore need no further work.
    o.alpha.assign(pixels, 0);
    o.luma.assign(pixels, 0);
    const size_t samples = pixels / 4;
    o.chroma_alpha.assign(samples, 0);
    o.u.assign(samples, 0);
    o.v.assign(samples, 0);
    o.runs.resize(static_cast<size_t>(o.height / 2));
    for (int cy = 0; cy < o.height / 2; ++cy) {
        const QRgb *rows[2] = {reinterpret_cast<const QRgb *>(picture.constScanLine(2 * cy)),
                               reinterpret_cast<const QRgb *>(picture.constScanLine(2 * cy + 1))};
        std::vector<std::pair<int, int>> &runs = o.runs[static_cast<size_t>(cy)];
        bool chunk_drawn = false;
        for (int cx = 0; cx < o.width / 2; ++cx) {
            // Most of a chart is transparent: a whole chunk of nothing is passed over at once.
            if ((2 * cx) % kRunStep == 0 && 2 * cx + kRunStep <= o.width) {
                // The alpha bits of all 32 pixels in the chunk, ORed: zero only if every one is
                // transparent. A narrower chunk at the row's end is looked at pair by pair
                // instead.
                QRgb any = 0;
                for (int k = 0; k < kRunStep; ++k)
                    any |= rows[0][2 * cx + k] | rows[1][2 * cx + k];
                if ((any & 0xFF000000u) == 0) {
                    // The loop's own ++cx adds the last step: 0 becomes 7, then 8, which is column
                    // 16. Jumping over the end-of-chunk code below is harmless, as chunk_drawn was
                    // already reset by the chunk before.
                    cx += kRunStep / 2 - 1;
                    continue;
                }
            }
            const QRgb p[4] = {rows[0][2 * cx], rows[0][2 * cx + 1], rows[1][2 * cx], rows[1][2 * cx + 1]};
            // Nothing drawn: everything stays 0, as filled.
            if (((p[0] | p[1] | p[2] | p[3]) & 0xFF000000u) != 0) {
                int64_t sum_a = 0, sum_b = 0, sum_g = 0, sum_r = 0;
                for (int k = 0; k < 4; ++k) {
                    const int x = 2 * cx + (k & 1), y = 2 * cy + (k >> 1);
                    const int a = qAlpha(p[k]);
                    // No channel above alpha, as premultiplied pixels are: the blend's sums then stay
                    // within 16 bits.
                    const int b = std::min(qBlue(p[k]), a), g = std::min(qGreen(p[k]), a),
                              r = std::min(qRed(p[k]), a);
                    const size_t at_pixel =
                        static_cast<size_t>(y) * static_cast<size_t>(o.width) + static_cast<size_t>(x);
                    // Opaque black shows the scale of the luma below: 16 * 255 = 4080, which
                    // blends to (4080 + 127) / 255 = 16, black in limited range.
                    o.alpha[at_pixel] = static_cast<uint8_t>(a);
                    // 16 alpha + the weights of the premultiplied colour, in 1/255 steps.
                    o.luma[at_pixel] =
                        clamp_word(16 * a + ((kYr * r + kYg * g + kYb * b) * 255 + (1 << 14)) / 32768);
                    sum_a += a;
                    sum_b += b;
                    sum_g += g;
                    sum_r += r;
                }
                const int64_t a = (sum_a + 2) / 4;
                const size_t at_sample =
                    static_cast<size_t>(cy) * static_cast<size_t>(o.width / 2) + static_cast<size_t>(cx);
                o.chroma_alpha[at_sample] = static_cast<uint8_t>(a);
                // Grey (no chroma) stays at 128 exactly: 128 alpha, and the weights rounded on their own.
                auto chroma = [&](int64_t kr, int64_t kg, int64_t kb) {
                    // The sums cover four pixels and are not averaged first, so the divisor below
                    // is 1 << 17, four times luma's 32768, and the mean is rounded once.
                    const int64_t weighted = (kr * sum_r + kg * sum_g + kb * sum_b) * 255;
                    // Integer division cuts towards zero, so half the divisor is added with the
                    // sign of the sum: opposite colours round alike.
                    const int64_t rounded =
                        (weighted >= 0 ? weighted + (1 << 16) : weighted - (1 << 16)) / (1 << 17);
                    return clamp_word(128 * a + rounded);
                };
                o.u[at_sample] = chroma(kUr, kUg, kUb);
                o.v[at_sample] = chroma(kVr, kVg, kVb);
                chunk_drawn = true;
            }
            // At the end of each chunk of columns, or of the row: a drawn chunk joins the runs.
            const int x_end = 2 * cx + 2;
            if (x_end % kRunStep == 0 || x_end == o.width) {
                if (chunk_drawn) {
                    // The start of the chunk just finished, a short last one included: x_end 40
                    // gives 39 / 16 * 16 = 32.
                    const int from = ((x_end - 1) / kRunStep) * kRunStep;
                    // Neighbouring chunks grow into one run: with columns 0..15 and 16..31 drawn,
                    // 32..47 empty and 48..63 drawn, the row pair has (0, 32) and (48, 64). Runs
                    // stay in order and apart, so no sample is blended twice.
                    if (!runs.empty() && runs.back().second == from)
                        runs.back().second = x_end;
                    else
                        runs.emplace_back(from, x_end);
                }
                chunk_drawn = false;
            }
        }
    }
    return o;
}

void blend_overlay(const YuvaOverlay &o, const Yuv420Planes &frame, int frame_width, int frame_height,
                   int top, int bottom)
{
    const int first = std::max(top, o.top), last = std::min({bottom, frame_height, o.top + o.height});
    // Starts on the upper row of one of the overlay's own pairs: with the overlay at 4 and top at
    // 7, row is 6, and the checks against top below keep row 6 itself untouched.
    for (int row = first - (first - o.top) % 2; row < last; row += 2) {
        const int cy = (row - o.top) / 2;
        for (const auto &[from, to] : o.runs[static_cast<size_t>(cy)]) {
            // Runs count from the overlay's left edge, so the frame's column 0 is -left there: an
            // overlay at -20 starts at its column 20.
            const int x0 = std::max(from, -o.left), x1 = std::min(to, frame_width - o.left);
            if (x0 >= x1)
                continue;
            for (int y = row; y < row + 2 && y < last; ++y) {
                if (y < top)
                    continue;
                const size_t line = static_cast<size_t>(y - o.top) * o.width;
                const uint8_t *alpha = o.alpha.data() + line;
                const uint16_t *luma = o.luma.data() + line;
                uint8_t *out = frame.y + static_cast<ptrdiff_t>(y) * frame.y_stride + o.left;
                blend_samples(out + x0, luma + x0, alpha + x0, x1 - x0);
            }
            // The chroma row belongs to the pair's upper row.
            if (row < top)
                continue;
            const size_t line = static_cast<size_t>(cy) * (o.width / 2);
            const uint8_t *alpha = o.chroma_alpha.data() + line;
            const uint16_t *u = o.u.data() + line, *v = o.v.data() + line;
            uint8_t *out_u = frame.u + static_cast<ptrdiff_t>(row / 2) * frame.u_stride + o.left / 2;
            uint8_t *out_v = frame.v + static_cast<ptrdiff_t>(row / 2) * frame.v_stride + o.left / 2;
            // x0 is even, but x1 is odd at the right edge of a frame of odd width; rounding up
            // takes in its last chroma sample.
            const int c0 = x0 / 2, c1 = (x1 + 1) / 2;
            blend_samples(out_u + c0, u + c0, alpha + c0, c1 - c0);
            blend_samples(out_v + c0, v + c0, alpha + c0, c1 - c0);
        }
    }
}

// frame.video must not be null. With an even top, bands of rows share no chroma row, so each can
// be composed by a call of its own.
void compose_rows(const ComposedFrame &frame, const Yuv420Planes &out, int top, int bottom)
{
    const AVFrame &video = *frame.video;
    bottom = std::min(bottom, video.height);
    const size_t half = static_cast<size_t>(video.width + 1) / 2;
    // A pair of rows at a time, copied and blended while they are in the cache.
    for (int row = top; row < bottom; row += 2) {
        const int pair_end = std::min(row + 2, bottom);
        for (int y = row; y < pair_end; ++y)
            std::memcpy(out.y + static_cast<ptrdiff_t>(y) * out.y_stride,
                        video.data[0] + static_cast<ptrdiff_t>(y) * video.linesize[0],
                        static_cast<size_t>(video.width));
        std::memcpy(out.u + static_cast<ptrdiff_t>(row / 2) * out.u_stride,
                    video.data[1] + static_cast<ptrdiff_t>(row / 2) * video.linesize[1], half);
        std::memcpy(out.v + static_cast<ptrdiff_t>(row / 2) * out.v_stride,
                    video.data[2] + static_cast<ptrdiff_t>(row / 2) * video.linesize[2], half);
        // The copy has to come first, because blending reads what lies in out; each overlay then
        // lands on the result of those before it.
        for (const auto &overlay : frame.overlays)
            blend_overlay(*overlay, out, video.width, video.height, row, pair_end);
    }
}

DecodedFrame yuv420_frame(const QImage &picture)
{
    const QImage pixels = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    DecodedFrame frame(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    if (pixels.isNull() || !frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = pixels.width();
    frame->height = pixels.height();
    // Marked as limited range, so that fitted_frame can pass it on as it is when the size matches
    // too.
    frame->color_range = AVCOL_RANGE_MPEG;
    // Allocates from the format and size, which must be set before.
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    bgrx_to_yuv420(pixels.constBits(), static_cast<int>(pixels.bytesPerLine()), pixels.width(),
                   pixels.height(), 0, pixels.height(),
                   {frame->data[0], frame->data[1], frame->data[2], frame->linesize[0], frame->linesize[1],
                    frame->linesize[2]});
    return frame;
}

QImage composed_picture(const ComposedFrame &frame)
{
    if (!frame.video)
        return QImage();
    const int w = frame.video->width, h = frame.video->height;
    // Planes without padding between rows; chroma sizes round up, so a video 5 x 3 has 3 x 2
    // chroma samples.
    std::vector<uint8_t> y(static_cast<size_t>(w) * h), u(static_cast<size_t>((w + 1) / 2) * ((h + 1) / 2)),
        v(u.size());
    const Yuv420Planes planes{y.data(), u.data(), v.data(), w, (w + 1) / 2, (w + 1) / 2};
    compose_rows(frame, planes, 0, h);
    QImage picture(w, h, QImage::Format_RGB32);
    yuv420_to_bgrx(planes, w, h, picture.bits(), static_cast<int>(picture.bytesPerLine()));
    return picture;
}

} // namespace velastra
