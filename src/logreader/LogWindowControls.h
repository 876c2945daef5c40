#pragma once
// Names of the log window's own controls (the raw register reader's are in
// RawRegisterReader.h).

namespace tessaline::logreader {

constexpr const char* kLogPanel = "LogPanel";  // the log list area
constexpr const char* kRawPanel = "RawPanel";  // the raw register area, not shown
constexpr const char* kListBox = "cbLogLists";
constexpr const char* kReadButton = "btnReadData";
constexpr const char* kSaveButton = "SaveButton";
constexpr const char* kSpeedButton = "SpeedButton1";
constexpr const char* kChartButton = "btnChart";
constexpr const char* kHeaderField = "lblHeader";
constexpr const char* kProgressLabel = "lblProgress";
constexpr const char* kReadoutMemo = "Memo3";

}  // namespace tessaline::logreader
