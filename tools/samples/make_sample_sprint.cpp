// Writes samples/sprint-40m.gate, the standard data file of a 40 m sprint
// that the README's profile example reads: kelvo-davod-cli only reads data
// files and the window needs a timing unit to make one.
#include <fstream>
#include <iostream>

#include "datafiles/standard_data_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-sample-sprint OUT.gate\n";
        return 2;
    }
    kd::StandardData data;
    data.subject.subjectName = "Sample Sprinter";
    data.subject.subjectAge = 24;
    data.subject.subjectHeight = 170;
    data.subject.subjectWeight = 60;
    data.subject.subjectComment1 = "40 m, microphone start";
    data.timeCount = 6;
    data.segmentTicks = {1210, 742, 640, 598, 1140, 1105};
    data.segmentDistance = {5.0f, 5.0f, 5.0f, 5.0f, 10.0f, 10.0f};
    data.testKind = kd::kMicrophoneStart;
    data.startTime = 1700000000;
    std::ofstream out(argv[1], std::ios::binary);
    out << kd::EncodeStandardData(data);
    return out.flush() ? 0 : 1;
}
