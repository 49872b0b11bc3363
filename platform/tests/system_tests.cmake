# tests of the system piece
