// Records the cloud refused stay on this device; the owner keeps seeing how many and why until they go up.
import { useSetAside } from '../../sync/useSetAside';
import { syncText } from '../../sync/texts';
import { Icon } from '../../core/ui/Icon';

export function SetAsideChip() {
  const { count, reasons } = useSetAside();
  if (!count) return null;
  const text = syncText('setAside', { count: String(count), reason: reasons.map((r) => r.reason).join('; ') });
  return (
    <div role="status" title={text} className="flex max-w-xs items-center gap-1 truncate rounded-full bg-amber-100 px-2 py-1 text-xs font-medium text-amber-900">
      <Icon name="cloud_off" />
      <span className="truncate">{text}</span>
    </div>
  );
}
