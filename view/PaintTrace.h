#pragma once
// A paint as text: one line per drawing call the paint made, in the words of
// `skemlin-cli trace` ("SelectPen 3", "MoveTo 0 70", "BitBlt 0 0 200 100"), so a trace
// can be read against the view's drawing order and compared line by line in tests.
#include <string>
#include <vector>

#include "framework/RecordingDC.h"

// The line for one record, or an empty string for the records a trace leaves out
// (devices and images made, selected and deleted). Pens are named by their colour: the
// layer pen number 1 .. 8, "white" or "gray"; the marker brush is "marker". Calls on the
// target other than the final copy, and a copy between off-screen devices, are flagged
// with a "target " or "offscreen " prefix: a correct paint makes none.
std::string FormatPaintRecord(const CDCRecord& record);

// Every printed line of a recording, in order.
std::vector<std::string> FormatPaintRecords(const std::vector<CDCRecord>& records);
