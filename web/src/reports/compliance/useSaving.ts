// One save at a time for the tax desk's forms.
import { useRef, useState } from 'react';
import { NotOwnerError } from './complianceSave';

/** Runs one save at a time; a second tap while one runs is ignored. */
export function useSaving(): [boolean, (work: () => Promise<void>) => Promise<void>] {
  const [saving, setSaving] = useState(false);
  const busy = useRef(false);
  const run = async (work: () => Promise<void>) => {
    if (busy.current) return;
    busy.current = true;
    setSaving(true);
    try { await work(); } finally { busy.current = false; setSaving(false); }
  };
  return [saving, run];
}

/** The owner check's refusal, else the general failure, in the user's language. */
export function refusal(e: unknown, t: (key: string) => string): string {
  return t(e instanceof NotOwnerError ? 'compliance.readOnly' : 'complianceCa.saveFailed');
}
