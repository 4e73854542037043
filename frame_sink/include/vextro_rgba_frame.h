// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * Frame hand-off into an RGBA pixel-buffer texture.
 *
 * The RGBA texture plug-in reports, for each texture it created, a "native
 * pointer": the address of a VextroRgbaFrameSink. A producer on any thread
 * (the bridge's render thread) writes frames into it with the two calls below.
 *
 * Contract
 *  - The sink is double-buffered. begin_frame() gives the back buffer, sized
 *    for the requested frame; the UI never reads it while it is being written.
 *    end_frame(publish=1) makes that buffer the front buffer atomically and asks
 *    the UI to redraw; end_frame(publish=0) drops the frame.
 *  - Pixels are four bytes each, rows `stride` bytes apart (stride >= width * 4,
 *    multiple of 4), in the byte order `pixel_order` names (version 2 and
 *    later; a version 1 sink has none and takes R, G, B, X). The sink's owner
 *    sets it before it hands the sink out and never changes it: it is the order
 *    its consumer draws without converting (B, G, R, X for a 32-bit RGB image
 *    painted by a CPU painter; R, G, B, X for an OpenGL upload). The fourth
 *    byte is ignored: frames are always shown opaque (software video output
 *    has no alpha).
 *  - width and height must be in 1..16384; otherwise begin_frame gives NULL.
 *  - Only one producer may write at a time: calls to begin_frame/end_frame
 *    must be paired and must not overlap. The producer does no copy of its
 *    own; it renders straight into the returned buffer (the UI's texture
 *    upload, or its paint of the buffer in place, is the single copy per
 *    frame).
 *  - A producer must write the order the sink asks for; one that cannot
 *    refuses the sink (it never writes another order).
 *  - The sink lives until the texture is closed through the plug-in. A
 *    producer must stop using it before that (the bridge does so in
 *    corvane_render_cleanup / corvane_destroy, which the player calls before
 *    closing the texture).
 *  - `magic` is VEXTRO_RGBA_FRAME_SINK_MAGIC; a producer given any other
 *    pointer must refuse it.
 */
#ifndef VEXTRO_RGBA_FRAME_H
#define VEXTRO_RGBA_FRAME_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VEXTRO_RGBA_FRAME_SINK_MAGIC 0x56524742u /* 'VRGB' */
#define VEXTRO_RGBA_FRAME_SINK_VERSION 2u

/* Byte orders of a pixel in memory (pixel_order). */
#define VEXTRO_RGBA_PIXEL_ORDER_RGBX 0u /* R, G, B, X */
#define VEXTRO_RGBA_PIXEL_ORDER_BGRX 1u /* B, G, R, X: 0xffRRGGBB words on little-endian */

typedef struct VextroRgbaFrameSink VextroRgbaFrameSink;

struct VextroRgbaFrameSink {
  uint32_t magic;
  uint32_t version;
  /* Returns the buffer to write a width x height frame into, rows `stride`
   * bytes apart, or NULL when the size or stride is out of range. */
  uint8_t* (*begin_frame)(VextroRgbaFrameSink* sink, int32_t width, int32_t height, int32_t stride);
  /* Ends the frame begun last: publish != 0 shows it, 0 drops it. */
  void (*end_frame)(VextroRgbaFrameSink* sink, int32_t publish);
  /* Version 2: VEXTRO_RGBA_PIXEL_ORDER_*; fixed for the sink's lifetime. */
  uint32_t pixel_order;
};

#ifdef __cplusplus
}
#endif

#endif
