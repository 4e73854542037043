// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * xdnd_drop: drops files on an X11 window with the XDND protocol, as a file
 * manager does. Test tool.
 *
 *   xdnd_drop WINDOW X Y URI...
 *
 * WINDOW is the target window id (decimal or 0x hex), X Y the pointer position in
 * root coordinates. The URIs travel as text/uri-list. Exit status: 0 when the
 * target accepted and finished the drop, 3 when it refused, 4 on a timeout, 2 on
 * bad usage or no display.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

static Display* dpy;
static Window source;
static Window target;
static Atom aAware, aEnter, aPosition, aStatus, aDrop, aLeave, aFinished, aSelection, aCopy, aUriList, aStamp;
static char* payload;

static long NowMs(void) {
  struct timeval tv;
  gettimeofday(&tv, NULL);
  return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

static void Send(Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.display = dpy;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(dpy, target, False, NoEventMask, &e);
  XFlush(dpy);
}

static void AnswerSelection(const XSelectionRequestEvent* r) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = dpy;
  reply.xselection.requestor = r->requestor;
  reply.xselection.selection = r->selection;
  reply.xselection.target = r->target;
  reply.xselection.time = r->time;
  reply.xselection.property = None;
  if (r->selection == aSelection && r->target == aUriList) {
    Atom property = r->property != None ? r->property : r->target;
    XChangeProperty(dpy, r->requestor, property, aUriList, 8, PropModeReplace, (unsigned char*)payload,
                    (int)strlen(payload));
    reply.xselection.property = property;
  }
  XSendEvent(dpy, r->requestor, False, NoEventMask, &reply);
  XFlush(dpy);
}

/* Waits for a client message of `type` to the source, answering selection requests
 * meanwhile. Returns 1 with the event, 0 on timeout. */
static int WaitFor(Atom type, XEvent* out, long timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == SelectionRequest) {
        AnswerSelection(&e.xselectionrequest);
      } else if (e.type == ClientMessage && e.xclient.message_type == type) {
        *out = e;
        return 1;
      } else if (e.type == PropertyNotify && type == aStamp && e.xproperty.atom == aStamp) {
        *out = e;
        return 1;
      }
    }
    const long left = deadline - NowMs();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, (int)(left < 50 ? left : 50));
  }
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s WINDOW X Y URI...\n", argv[0]);
    return 2;
  }
  dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  target = (Window)strtoul(argv[1], NULL, 0);
  const int x = atoi(argv[2]);
  const int y = atoi(argv[3]);
  size_t length = 1;
  for (int i = 4; i < argc; ++i) length += strlen(argv[i]) + 2;
  payload = calloc(length, 1);
  for (int i = 4; i < argc; ++i) {
    strcat(payload, argv[i]);
    strcat(payload, "\r\n");
  }

  aAware = XInternAtom(dpy, "XdndAware", False);
  aEnter = XInternAtom(dpy, "XdndEnter", False);
  aPosition = XInternAtom(dpy, "XdndPosition", False);
  aStatus = XInternAtom(dpy, "XdndStatus", False);
  aDrop = XInternAtom(dpy, "XdndDrop", False);
  aLeave = XInternAtom(dpy, "XdndLeave", False);
  aFinished = XInternAtom(dpy, "XdndFinished", False);
  aSelection = XInternAtom(dpy, "XdndSelection", False);
  aCopy = XInternAtom(dpy, "XdndActionCopy", False);
  aUriList = XInternAtom(dpy, "text/uri-list", False);
  aStamp = XInternAtom(dpy, "XDND_DROP_STAMP", False);

  source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(dpy, source, PropertyChangeMask);

  /* A real server time stamp for the selection and the messages. */
  XChangeProperty(dpy, source, aStamp, XA_STRING, 8, PropModeReplace, (unsigned char*)"", 0);
  XEvent e;
  if (!WaitFor(aStamp, &e, 2000)) return 4;
  const Time stamp = e.xproperty.time;
  XSetSelectionOwner(dpy, aSelection, source, stamp);

  long version = 5;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(dpy, target, aAware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1) {
    if (*(long*)data < version) version = *(long*)data;
  } else {
    fprintf(stderr, "target is not XdndAware\n");
  }
  if (data) XFree(data);

  Send(aEnter, (long)source, version << 24, (long)aUriList, None, None);
  Send(aPosition, (long)source, 0, ((long)x << 16) | (y & 0xFFFF), (long)stamp, (long)aCopy);
  if (!WaitFor(aStatus, &e, 5000)) {
    fprintf(stderr, "no XdndStatus\n");
    return 4;
  }
  if (!(e.xclient.data.l[1] & 1)) {
    Send(aLeave, (long)source, 0, 0, 0, 0);
    fprintf(stderr, "drop refused\n");
    return 3;
  }
  Send(aDrop, (long)source, 0, (long)stamp, 0, 0);
  if (!WaitFor(aFinished, &e, 5000)) {
    fprintf(stderr, "no XdndFinished\n");
    return 4;
  }
  const int accepted = version < 5 || (e.xclient.data.l[1] & 1);
  XCloseDisplay(dpy);
  free(payload);
  return accepted ? 0 : 3;
}
