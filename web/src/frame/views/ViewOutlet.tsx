// Draws the current view: its screen from the registry once its chunk has loaded (a failed load
// offers a retry), or the placeholder of a screen that has not landed yet.
import { Suspense, type ComponentType } from 'react';
import { useTranslation } from 'react-i18next';
import { lazyWithRetry } from '../../core/ui/LazyChunk';
import { isOwnerRole } from '../../core/views/access';
import { SCREENS } from './registry';
import { MENU_LABELS } from './labels';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { ViewId } from '../../core/views/viewIds';

// Built once: each screen's chunk loads the first time it is drawn.
const LAZY_SCREENS = Object.fromEntries(
  Object.entries(SCREENS).map(([view, loader]) => [view, lazyWithRetry(loader as NonNullable<typeof loader>)]),
) as Partial<Record<ViewId, ComponentType<FrameViewProps>>>;

/** Starts loading a screen's chunk ahead of a click (menus call it on hover). */
export function preloadView(view: ViewId): void {
  void SCREENS[view]?.().catch(() => {});
}

export function ViewPlaceholder({ view }: { view: ViewId }) {
  const { t } = useTranslation();
  return (
    <section className="mx-auto mt-10 max-w-xl rounded-2xl border border-dashed border-gray-300 bg-white p-8 text-center" data-view-placeholder={view}>
      <h1 className="text-xl font-semibold text-gray-900">{t(MENU_LABELS[view])}</h1>
      <p className="mt-2 text-sm text-gray-600">{t('frame.placeholderBody')}</p>
    </section>
  );
}

function Loading() {
  const { t } = useTranslation();
  return (
    <div className="flex justify-center p-10" role="status" aria-label={t('frame.loadingScreen')}>
      <div className="h-8 w-8 animate-spin rounded-full border-4 border-gray-200 border-t-blue-600" />
    </div>
  );
}

export function ViewOutlet(props: FrameViewProps) {
  const { t } = useTranslation();
  const view = props.viewId;
  if (view === 'audit' || view === 'menu') return <div />;
  if (view === 'loansNotes' && !isOwnerRole(props.currentUser.role)) {
    return <p className="p-8 text-center text-gray-600">{t('frame.loansOwnerOnly')}</p>;
  }
  const Screen = LAZY_SCREENS[view];
  if (!Screen) return <ViewPlaceholder view={view} />;
  return (
    <Suspense fallback={<Loading />}>
      <Screen {...props} />
    </Suspense>
  );
}
