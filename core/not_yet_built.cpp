// Empty stand-ins for routines whose owners have not landed them yet.
