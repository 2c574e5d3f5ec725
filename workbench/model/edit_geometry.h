// Geometry of mouse editing: port anchors, pointer directions, port search, bond hit areas,
// and the line-up of a freshly joined element.
#pragma once

#include <array>

#include "bond_graph_records.h"

/// Drawing area into which a lined-up element is pushed back.
inline constexpr int kAreaTop = 30;
inline constexpr int kAreaBottomLimit = 1000;
inline constexpr int kAreaBottom = 1030;
inline constexpr int kAreaRight = 1500;

/// End point of a bond attached at `port` of `e` (ports clockwise from the left middle).
Point portAnchorOf(const Element& e, int port);

/// Port number 0..7 facing the direction from `from` to `to` (0 left, 2 up, 4 right, 6 down).
int directionSector(Point from, Point to);

/// First port p of `tail`, trying start, start±1, ... (wrapped), for which p of the tail and
/// the opposite port of `head` are both free; kNoPort when none. The search turns
/// counter-clockwise when the head lies up-right or down-left of the tail.
int findPortPair(const Element& tail, const Element& head, int start);

/// Corners of the 16-pixel strip around the bond line from `tail` to `head`, reaching 4
/// pixels past each end: H+4u+8n, H+4u-8n, T-4u-8n, T-4u+8n.
std::array<Point, 4> bondHitPolygon(Point tail, Point head);

/// True when p lies inside the quadrilateral `poly`.
bool polygonContains(const std::array<Point, 4>& poly, Point p);

/// Move `moving` into line with `anchor` through the anchor's port `anchorPort`, then push it
/// back into the drawing area.
void lineUp(Element& moving, const Element& anchor, int anchorPort);

/// Push a box back inside the drawing area: top to 30, bottom over 1000 to 1030, left to 0,
/// right to 1500, in this order.
void pushIntoDrawingArea(Element& e);
