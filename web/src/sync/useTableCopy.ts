// A table's in-memory copy as a screen's state: the rows after each write the copy takes.
import { useEffect, useState } from 'react';
import { localDb, type KestrovaDB, type LocalRow } from './localDb';
import { followTableCopy, readTableCopy } from './tableCache';

/** Every row of `table`, undefined until the first read has come. */
export function useTableCopy(table: string, db: KestrovaDB = localDb): readonly LocalRow[] | undefined {
  const [rows, setRows] = useState<readonly LocalRow[] | undefined>(undefined);
  useEffect(() => {
    let live = true;
    const load = () => void readTableCopy(db, table).then((r) => live && setRows(r));
    const stop = followTableCopy(db, table, load);
    load();
    return () => {
      live = false;
      stop();
    };
  }, [db, table]);
  return rows;
}
