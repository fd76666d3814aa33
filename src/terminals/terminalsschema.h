// The tables and columns of the terminals' session database, the file this
// program shares with the terminals' control software. The control software
// expects exactly these names, types, sizes and order, so they are written
// down once here for the creator, the readers and the stand-in control program.
#pragma once

#include <QList>
#include <QString>

enum class ColumnType {
    Boolean,   // yes/no: -1 true, 0 false
    Integer,   // 16-bit signed
    Long,      // 32-bit signed
    DateTime,  // ISO-8601 text
    Text,      // at most `size` characters
};

struct ColumnDef {
    const char *name;
    ColumnType type;
    int size = 0;             // Text only
    bool autoNumber = false;  // numbered by the database, from 1 up
    bool zeroLength = false;  // Text that accepts the empty string
};

struct TableDef {
    const char *name;
    QList<ColumnDef> columns;
};

// The ten tables in the order they are made.
const QList<TableDef> &TerminalsTables();
const TableDef *FindTerminalsTable(const QString &name);

// The statement that makes one table: every name quoted, the sizes, yes/no
// values and 16-bit ranges as CHECK constraints.
QString CreateTableSql(const TableDef &table);

// A name quoted for the database ("Table", "NS/EW").
QString QuoteName(const QString &name);
