#pragma once
// Reads or writes a point of two doubles through an archive: x, then y, 8 bytes each.

class CArchive;

// Loads when the archive is loading, else stores; 1.
int SerializePoint(double& x, double& y, CArchive& ar);
