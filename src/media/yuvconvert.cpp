/*
 * Converts pictures between 32-bit blue, green, red pixels and 8-bit 4:2:0 planes in integer
 * arithmetic. Each public function walks the rows and hands them to row helpers, which do blocks
 * of pixels with SSE2 where the build has it and finish the row with a scalar loop that rounds and
 * clamps alike. Nothing is kept between calls, so separate bands of one picture can be converted
 * on several threads. A formula must change in both paths together, or the bytes will depend on
 * the build.
 */
#include "media/yuvconvert.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velastra {

namespace {

using namespace bt601;
// The offset of 16 and a half for rounding, both scaled by 2^15, so that one shift rounds to
// nearest. Black gives 540672 >> 15 = 16 and white 7716882 >> 15 = 235.
constexpr int kYBias = (16 << 15) + (1 << 14);
// Chroma comes from sums of four pixels: two more bits to shift away.
constexpr int kCBias = (128 << 17) + (1 << 16);

inline uint8_t luma(const uint8_t *p)
{
    return static_cast<uint8_t>((kYr * p[2] + kYg * p[1] + kYb * p[0] + kYBias) >> 15);
}

// p and q each point at two neighbouring pixels, in the upper and the lower row. Adding the four
// before weighing them means rounding only once, in the shift by 17. Pure blue gives (14392 * 1020
// + kCBias) >> 17 = 240; the lowest result is 16, so the cast never wraps.
inline uint8_t chroma(int r, int g, int b, const uint8_t *p, const uint8_t *q)
{
    const int sb = p[0] + p[4] + q[0] + q[4];
    const int sg = p[1] + p[5] + q[1] + q[5];
    const int sr = p[2] + p[6] + q[2] + q[6];
    return static_cast<uint8_t>((r * sr + g * sg + b * sb + kCBias) >> 17);
}

#if defined(__SSE2__)
// The same sums as luma() and chroma(), exact in 32-bit lanes, so both paths give the same bytes.
inline __m128i sum_lanes(__m128i a, __m128i b, __m128i c, __m128i d)
{
    // Adds the four 32-bit lanes of each argument: [sum a, sum b, sum c, sum d].
    const __m128i ab_lo = _mm_unpacklo_epi32(a, b), ab_hi = _mm_unpackhi_epi32(a, b);
    const __m128i cd_lo = _mm_unpacklo_epi32(c, d), cd_hi = _mm_unpackhi_epi32(c, d);
    const __m128i ab_sum = _mm_add_epi32(ab_lo, ab_hi); // a0+a2, b0+b2, a1+a3, b1+b3
    const __m128i cd_sum = _mm_add_epi32(cd_lo, cd_hi);
    // Lane 0 becomes (a0 + a2) + (a1 + a3); b, c and d follow in argument order, which is the
    // order of the chroma samples.
    return _mm_add_epi32(_mm_unpacklo_epi64(ab_sum, cd_sum), _mm_unpackhi_epi64(ab_sum, cd_sum));
}
#endif

// A block is taken only while all its 16 pixels lie within width, so nothing outside the row is
// read or written. At width 37 the first loop covers 32 pixels and the scalar one the other 5.
void luma_row(const uint8_t *p, int width, uint8_t *y)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The weights follow the bytes in memory, with 0 to drop the fourth. Each fits a signed 16-bit
    // lane, as madd needs.
    const __m128i k = _mm_setr_epi16(kYb, kYg, kYr, 0, kYb, kYg, kYr, 0);
    const __m128i bias = _mm_set1_epi32(kYBias);
    auto four = [&](const uint8_t *at) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(px, zero), k); // pixels 0, 1: two halves each
        const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(px, zero), k);
        const __m128 l = _mm_castsi128_ps(lo), h = _mm_castsi128_ps(hi);
        // madd leaves blue plus green in the even lanes and red in the odd ones. The shuffles
        // gather the even lanes of all four pixels, then the odd ones, so one addition completes
        // the sums in pixel order.
        const __m128i sum = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(l, h, _MM_SHUFFLE(2, 0, 2, 0))),
                                          _mm_castps_si128(_mm_shuffle_ps(l, h, _MM_SHUFFLE(3, 1, 3, 1))));
        return _mm_srai_epi32(_mm_add_epi32(sum, bias), 15);
    };
    for (; x + 16 <= width; x += 16) {
        const __m128i a = _mm_packs_epi32(four(p + 4 * x), four(p + 4 * x + 16));
        // The values already lie within 16 to 235, so the saturating packs only narrow them.
        const __m128i b = _mm_packs_epi32(four(p + 4 * x + 32), four(p + 4 * x + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(y + x), _mm_packus_epi16(a, b));
    }
#endif
    for (; x < width; ++x)
        y[x] = luma(p + 4 * x);
}

// The chroma of a pair of rows, a and b (the same row at an odd bottom edge).
void chroma_rows(const uint8_t *a, const uint8_t *b, int width, uint8_t *u, uint8_t *v)
{
    // Whole pairs only: an odd last column is added after the loops, so u and v need room for
    // (width + 1) / 2 samples.
    const int pairs = width / 2;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ku = _mm_setr_epi16(kUb, kUg, kUr, 0, kUb, kUg, kUr, 0);
    const __m128i kv = _mm_setr_epi16(kVb, kVg, kVr, 0, kVb, kVg, kVr, 0);
    const __m128i bias = _mm_set1_epi32(kCBias);
    for (; x + 4 <= pairs; x += 4) {
        // Eight pixels of each row; the two rows added in 16-bit lanes, then each pair by madd.
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 8 * x));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + 8 * x + 16));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 8 * x));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 8 * x + 16));
        // Two rows add up to at most 510 per channel, which fits a 16-bit lane. Each of s0 to s3
        // holds the two columns of one chroma sample.
        const __m128i s0 = _mm_add_epi16(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero));
        const __m128i s1 = _mm_add_epi16(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero));
        const __m128i s2 = _mm_add_epi16(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero));
        const __m128i s3 = _mm_add_epi16(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero));
        auto plane = [&](__m128i k) {
            const __m128i sum = sum_lanes(_mm_madd_epi16(s0, k), _mm_madd_epi16(s1, k), _mm_madd_epi16(s2, k),
                                          _mm_madd_epi16(s3, k));
            const __m128i words = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(sum, bias), 17), zero);
            return _mm_cvtsi128_si32(_mm_packus_epi16(words, zero));
        };
        // Just four bytes go to each plane, because a wider store could run past the row's last
        // sample.
        const int us = plane(ku), vs = plane(kv);
        std::copy_n(reinterpret_cast<const uint8_t *>(&us), 4, u + x);
        std::copy_n(reinterpret_cast<const uint8_t *>(&vs), 4, v + x);
    }
#endif
    for (; x < pairs; ++x) {
        u[x] = chroma(kUr, kUg, kUb, a + 8 * x, b + 8 * x);
        v[x] = chroma(kVr, kVg, kVb, a + 8 * x, b + 8 * x);
    }
    // The last pixel has index 2 * pairs: at width 5, pairs is 2 and the pixel starts at byte 16.
    // It is doubled in a small array because chroma() also reads the pixel after it, which would
    // lie beyond the row.
    if (width % 2) {
        // The last column stands in for its missing neighbour.
        const uint8_t p[8] = {a[4 * pairs * 2], a[4 * pairs * 2 + 1], a[4 * pairs * 2 + 2], 0,
                              a[4 * pairs * 2], a[4 * pairs * 2 + 1], a[4 * pairs * 2 + 2], 0};
        const uint8_t q[8] = {b[4 * pairs * 2], b[4 * pairs * 2 + 1], b[4 * pairs * 2 + 2], 0,
                              b[4 * pairs * 2], b[4 * pairs * 2 + 1], b[4 * pairs * 2 + 2], 0};
        u[pairs] = chroma(kUr, kUg, kUb, p, q);
        v[pairs] = chroma(kVr, kVg, kVb, p, q);
    }
}

// The inverse, in 13-bit fixed point: R = 1.164 (Y - 16) + 1.596 (V - 128), G = 1.164 (Y - 16) -
// 0.392 (U - 128) - 0.813 (V - 128), B = 1.164 (Y - 16) + 2.017 (U - 128).
constexpr int kRy = 9539, kRv = 13075, kGu = -3209, kGv = -6660, kBu = 16525;
// Half of 2^13, so that the shift by 13 rounds to nearest: Y = 235 with neutral chroma gives (9539
// * 219 + 4096) >> 13 = 255.
constexpr int kRound = 1 << 12;

// Samples outside the limited range overshoot: Y = 255 with neutral chroma comes to 278 before
// clamping.
inline uint8_t clamp_byte(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void bgrx_row(const uint8_t *y, const uint8_t *u, const uint8_t *v, int width, uint8_t *out)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Luma is interleaved with ones, so that a single madd yields kRy * (Y - 16) + kRound.
    const __m128i k_y = _mm_setr_epi16(kRy, kRound, kRy, kRound, kRy, kRound, kRy, kRound);
    const __m128i k_r = _mm_setr_epi16(kRv, 0, kRv, 0, kRv, 0, kRv, 0);
    const __m128i k_g = _mm_setr_epi16(kGu, kGv, kGu, kGv, kGu, kGv, kGu, kGv);
    const __m128i k_b = _mm_setr_epi16(kBu, 0, kBu, 0, kBu, 0, kBu, 0);
    const __m128i one = _mm_set1_epi16(1), y_off = _mm_set1_epi16(16), c_off = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xFF));
    for (; x + 8 <= width; x += 8) {
        // Eight pixels: Y - 16 and, each twice, U - 128 and V - 128, in 16-bit lanes.
        const __m128i luma = _mm_sub_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(y + x)), zero), y_off);
        // Eight pixels share four chroma samples; an eight-byte load could read past the end of
        // the row.
        int u4 = 0, v4 = 0;
        std::copy_n(u + x / 2, 4, reinterpret_cast<uint8_t *>(&u4));
        std::copy_n(v + x / 2, 4, reinterpret_cast<uint8_t *>(&v4));
        __m128i cu = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(u4), zero), c_off);
        __m128i cv = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v4), zero), c_off);
        cu = _mm_unpacklo_epi16(cu, cu);
        cv = _mm_unpacklo_epi16(cv, cv);
        // Sums stay in 32 bits until shifted. Narrowing them to signed 16 bits loses nothing, and
        // packus below then clamps to 0 to 255 as clamp_byte() does.
        auto channel = [&](__m128i base_lo, __m128i base_hi, __m128i pair_lo, __m128i pair_hi, __m128i k) {
            const __m128i lo = _mm_srai_epi32(_mm_add_epi32(base_lo, _mm_madd_epi16(pair_lo, k)), 13);
            const __m128i hi = _mm_srai_epi32(_mm_add_epi32(base_hi, _mm_madd_epi16(pair_hi, k)), 13);
            return _mm_packs_epi32(lo, hi);
        };
        const __m128i base_lo = _mm_madd_epi16(_mm_unpacklo_epi16(luma, one), k_y);
        const __m128i base_hi = _mm_madd_epi16(_mm_unpackhi_epi16(luma, one), k_y);
        // madd multiplies lane by lane, so the order matters: V comes first for red, whose weights
        // are (kRv, 0), and U first for green and blue.
        const __m128i vu_lo = _mm_unpacklo_epi16(cv, cu), vu_hi = _mm_unpackhi_epi16(cv, cu);
        const __m128i uv_lo = _mm_unpacklo_epi16(cu, cv), uv_hi = _mm_unpackhi_epi16(cu, cv);
        const __m128i r = channel(base_lo, base_hi, vu_lo, vu_hi, k_r);
        const __m128i g = channel(base_lo, base_hi, uv_lo, uv_hi, k_g);
        const __m128i b = channel(base_lo, base_hi, uv_lo, uv_hi, k_b);
        const __m128i bytes_bg = _mm_unpacklo_epi8(_mm_packus_epi16(b, zero), _mm_packus_epi16(g, zero));
        const __m128i bytes_ra = _mm_unpacklo_epi8(_mm_packus_epi16(r, zero), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4 * x), _mm_unpacklo_epi16(bytes_bg, bytes_ra));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4 * x + 16),
                         _mm_unpackhi_epi16(bytes_bg, bytes_ra));
    }
#endif
    // x is even here, so x / 2 goes on at the right chroma sample. A sum can be negative, and >>
    // must then shift arithmetically, as srai does.
    for (; x < width; ++x) {
        const int luma = kRy * (y[x] - 16) + kRound, cu = u[x / 2] - 128, cv = v[x / 2] - 128;
        out[4 * x] = clamp_byte((luma + kBu * cu) >> 13);
        out[4 * x + 1] = clamp_byte((luma + kGu * cu + kGv * cv) >> 13);
        out[4 * x + 2] = clamp_byte((luma + kRv * cv) >> 13);
        out[4 * x + 3] = 0xFF;
    }
}

} // namespace

// With top even, no pair of rows is split between two bands, so each chroma row is written by one
// band from both its rows. An empty band writes nothing.
void bgrx_to_yuv420(const uint8_t *pixels, int stride, int width, int height, int top, int bottom,
                    const Yuv420Planes &out)
{
    bottom = std::min(bottom, height);
    for (int row = top; row < bottom; row += 2) {
        // At an odd bottom edge the last row is its own pair.
        const int next = std::min(row + 1, height - 1);
        // Widened before multiplying, so that the offset into a large picture cannot overflow int.
        const uint8_t *upper = pixels + static_cast<ptrdiff_t>(row) * stride;
        const uint8_t *lower = pixels + static_cast<ptrdiff_t>(next) * stride;
        luma_row(upper, width, out.y + static_cast<ptrdiff_t>(row) * out.y_stride);
        // At height 5 the last step has row and next both 4: its luma is written once, and chroma
        // row 2 counts that row twice.
        if (next != row)
            luma_row(lower, width, out.y + static_cast<ptrdiff_t>(next) * out.y_stride);
        chroma_rows(upper, lower, width, out.u + static_cast<ptrdiff_t>(row / 2) * out.u_stride,
                    out.v + static_cast<ptrdiff_t>(row / 2) * out.v_stride);
    }
}

// Rows 2k and 2k + 1 both read chroma row k, with no blending between samples. Bytes between 4 *
// width and stride are left as they were.
void yuv420_to_bgrx(const Yuv420Planes &in, int width, int height, uint8_t *pixels, int stride)
{
    for (int row = 0; row < height; ++row)
        bgrx_row(in.y + static_cast<ptrdiff_t>(row) * in.y_stride,
                 in.u + static_cast<ptrdiff_t>(row / 2) * in.u_stride,
                 in.v + static_cast<ptrdiff_t>(row / 2) * in.v_stride, width,
                 pixels + static_cast<ptrdiff_t>(row) * stride);
}

} // namespace velastra
