// The full backup file: download one, or restore from one the user picks.
import { useRef, type ReactNode } from 'react';

export interface BackupFileHandlers {
  onBackup?: () => unknown;
  onRestore?: (file: File) => unknown;
}

/** A button or link that opens the file picker for a .json backup and hands the file to onRestore. */
export function RestoreFilePicker({ onRestore, className, children }: { onRestore?: (file: File) => unknown; className: string; children: ReactNode }) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <>
      <button type="button" className={className} onClick={() => input.current?.click()}>{children}</button>
      <input ref={input} type="file" accept=".json,application/json" hidden aria-hidden="true" tabIndex={-1}
        onChange={(e) => {
          const file = e.target.files?.[0];
          e.target.value = '';
          if (file) void onRestore?.(file);
        }} />
    </>
  );
}
